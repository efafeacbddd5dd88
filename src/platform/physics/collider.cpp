#include "platform/physics/collider.h"

#include "platform/data/reflect.h"

namespace engine {

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size;
    return s;
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    return s;
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

void Collider::Declare(TypeBuilder<Collider>& type) {
    type.name("Collider").FIELD(isTrigger).FIELD(center);
}

void BoxCollider::Declare(TypeBuilder<BoxCollider>& type) {
    type.name("BoxCollider").base<Collider>().FIELD(size);
}

void SphereCollider::Declare(TypeBuilder<SphereCollider>& type) {
    type.name("SphereCollider").base<Collider>().FIELD(radius);
}

void CapsuleCollider::Declare(TypeBuilder<CapsuleCollider>& type) {
    type.name("CapsuleCollider").base<Collider>().FIELD(radius).FIELD(height).FIELD(direction);
}

}  // namespace engine
