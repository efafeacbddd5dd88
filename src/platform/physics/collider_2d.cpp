#include "platform/physics/collider_2d.h"

namespace engine {

Collider2DShape BoxCollider2D::shape() const {
    Collider2DShape s;
    s.kind = Collider2DShape::Kind::Box;
    s.size = size;
    return s;
}

Collider2DShape CircleCollider2D::shape() const {
    Collider2DShape s;
    s.kind = Collider2DShape::Kind::Circle;
    s.radius = radius;
    return s;
}

}  // namespace engine
