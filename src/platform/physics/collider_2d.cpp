#include "platform/physics/collider_2d.h"

#include "platform/data/reflect.h"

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

void Collider2D::Declare(TypeBuilder<Collider2D>& type) {
    type.name("Collider2D").FIELD(isTrigger).FIELD(offset);
}

void BoxCollider2D::Declare(TypeBuilder<BoxCollider2D>& type) {
    type.name("BoxCollider2D").base<Collider2D>().FIELD(size);
}

void CircleCollider2D::Declare(TypeBuilder<CircleCollider2D>& type) {
    type.name("CircleCollider2D").base<Collider2D>().FIELD(radius);
}

}  // namespace engine
