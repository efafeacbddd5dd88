#include "throwing/register_ball_types.h"

#include "platform/data/reflect.h"
#include "platform/physics/rigidbody.h"
#include "throwing/ai_projectile.h"
#include "throwing/ball.h"
#include "throwing/follow.h"
#include "throwing/trajectory_dot.h"
#include "throwing/trajectory_dot_pool.h"

void RegisterBallTypes() {
    auto& r = engine::TypeRegistry::get();

    r.component<Ball>("Ball")
        .field<&Ball::IsPlayerBall>("IsPlayerBall")
        .field<&Ball::aiProjectile>("aiProjectile")
        .field<&Ball::target>("target")
        .field<&Ball::IsOppentDetect>("IsOppentDetect")
        .method<&Ball::Follow>("Follow");

    r.component<follow>("follow")
        .field<&follow::Ball>("Ball")
        .field<&follow::Quantity>("Quantity")
        .count()
        .field<&follow::rb>("rb");

    // A dot's `pool` is not data: the pool that copies a dot sets it.
    r.component<Points>("Points");

    // The pool's list of items is not data either: Init builds it.
    r.component<PointsPool>("PointsPool")
        .field<&PointsPool::grow>("grow")
        .field<&PointsPool::initOnAwake>("initOnAwake")
        .field<&PointsPool::size>("size")
        .count()
        .field<&PointsPool::template_>("template")
        .method<static_cast<void (Pool<Points>::*)()>(&Pool<Points>::Init)>("Init")
        .method<&Pool<Points>::Reset>("Reset");
}
