#include "platform/physics/collider_2d.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics_2d_world.h"
#include "platform/physics/rigidbody_2d.h"

namespace engine {

Collider2D::~Collider2D() {
    if (world_ != nullptr) world_->remove(*this);
}

void Collider2D::OnEnable() {
    if (Physics2DWorld* physics = world().system<Physics2DWorld>()) physics->add(*this);
}

void Collider2D::OnDisable() {
    if (world_ != nullptr) world_->remove(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->parent())
        if (Rigidbody2D* body = t->gameObject().GetComponent<Rigidbody2D>())
            return body->enabled() ? body : nullptr;
    return nullptr;
}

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
