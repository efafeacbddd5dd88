#include "throwing/trajectory_dot.h"

#include "platform/data/reflect.h"
#include "throwing/trajectory_dot_pool.h"

void Points::SetPool(PointsPool* projectilePool) {
    pool = projectilePool;
}

// A dot's `pool` is not data: the pool that copies a dot sets it.
void Points::Declare(engine::TypeBuilder<Points>& type) {
    type.name("Points");
}
