#include "platform/physics/bullet_shapes.h"

#include <btBulletCollisionCommon.h>

namespace engine {

std::unique_ptr<btCollisionShape> BuildBulletShape(const ShapeSize& size) {
    switch (size.kind) {
        case ColliderShape::Kind::Box:
            return std::make_unique<btBoxShape>(
                btVector3(size.halfExtents.x, size.halfExtents.y, size.halfExtents.z));
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(size.radius);
        case ColliderShape::Kind::Capsule: {
            // Bullet's height is the distance between the cap centres.
            const float between = 2.f * size.halfHeight;
            if (size.axis == 0) return std::make_unique<btCapsuleShapeX>(size.radius, between);
            if (size.axis == 2) return std::make_unique<btCapsuleShapeZ>(size.radius, between);
            return std::make_unique<btCapsuleShape>(size.radius, between);
        }
    }
    return nullptr;
}

}  // namespace engine
