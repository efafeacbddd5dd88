#include "platform/physics/bullet_shapes.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine {

namespace {

constexpr float kMinExtent = 1e-4f;

float Extent(float value) { return std::max(std::fabs(value), kMinExtent); }

}  // namespace

std::unique_ptr<btCollisionShape> BuildBulletShape(const ColliderShape& shape, glm::vec3 scale) {
    const glm::vec3 s = glm::abs(scale);
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            const glm::vec3 half = glm::abs(shape.size * s) * 0.5f;
            return std::make_unique<btBoxShape>(btVector3(Extent(half.x), Extent(half.y), Extent(half.z)));
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(Extent(shape.radius * std::max({s.x, s.y, s.z})));
        case ColliderShape::Kind::Capsule: {
            // The caller has checked the direction; the radius scales with the larger of the two
            // cross axes, the height with the capsule's own axis.
            const int axis = std::clamp(shape.direction, 0, 2);
            const float crossScale = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
            const float radius = Extent(shape.radius * crossScale);
            const float height = std::fabs(shape.height * s[axis]);
            // Bullet's height is the distance between the cap centres.
            const float between = std::max(height - 2.f * radius, 0.f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, between);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, between);
            return std::make_unique<btCapsuleShape>(radius, between);
        }
    }
    return nullptr;
}

}  // namespace engine
