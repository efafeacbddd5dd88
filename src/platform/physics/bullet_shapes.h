#pragma once
// Builds the Bullet shape of a collider at a given world scale. Sizes are made positive and kept
// above a small minimum, so a zero or negative authored size still gives a valid shape.

#include <memory>

#include <glm/glm.hpp>

#include "platform/physics/collider.h"

class btCollisionShape;

namespace engine {

std::unique_ptr<btCollisionShape> BuildBulletShape(const ColliderShape& shape, glm::vec3 scale);

}  // namespace engine
