#include "throwing/register_types.h"

#include "platform/data/reflect.h"
#include "throwing/ai_projectile.h"
#include "throwing/aim_triggered.h"
#include "throwing/ball.h"
#include "throwing/follow.h"
#include "throwing/trajectory.h"
#include "throwing/trajectory_dot.h"
#include "throwing/trajectory_dot_pool.h"

void RegisterThrowingTypes() {
    engine::TypeRegistry::get()
        .declare<AimTriggered, AIProjectile, Ball, follow, Points, PointsPool, Trajectory>();
}
