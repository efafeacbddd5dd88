#include "throwing/register_ball_types.h"

#include "platform/data/reflect.h"
#include "platform/physics/rigidbody.h"
#include "throwing/ai_projectile.h"
#include "throwing/ball.h"
#include "throwing/follow.h"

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
        .field<&follow::rb>("rb");
}
