#include "throwing/trajectory_dot.h"

#include "throwing/trajectory_dot_pool.h"

void Points::SetPool(PointsPool* projectilePool) {
    pool = projectilePool;
}
