#pragma once
// A collider's shape measured at its object's scale and placed in the world, and exact segment
// tests against it. Casts use these rather than Bullet's iterative convex casts, which can miss
// large flat boxes and place hits a few tenths of a millimetre off.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/collider.h"

namespace engine {

struct ShapeSize {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    glm::vec3 halfExtents{0.5f};  // Box.
    float radius = 0.5f;          // Sphere, capsule.
    float halfHeight = 0.f;       // Capsule: half the distance between its cap centres.
    int axis = 1;                 // Capsule: 0 = x, 1 = y, 2 = z.
};

// Sizes are made positive and kept above a small minimum, so a zero or negative authored size
// still gives a valid shape. A capsule direction outside 0-2 counts as 1 (y).
ShapeSize MeasureShape(const ColliderShape& shape, glm::vec3 scale);

struct PlacedShape {
    ShapeSize size;
    glm::vec3 position{0.f};  // Of the shape's centre.
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

// Where the segment from `from` to `to` first enters the shape: `fraction` of the way along, with
// the outward surface normal there. A segment that starts inside the shape does not hit it.
bool IntersectSegment(const PlacedShape& shape, glm::vec3 from, glm::vec3 to, float& fraction,
                      glm::vec3& normal);

}  // namespace engine
