#pragma once
// Builds the Bullet shape of a measured collider shape.

#include <memory>

#include "platform/physics/shape_geometry.h"

class btCollisionShape;

namespace engine {

std::unique_ptr<btCollisionShape> BuildBulletShape(const ShapeSize& size);

}  // namespace engine
