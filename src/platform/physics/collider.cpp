#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
    // OnDisable normally unregisters first; this covers a collider deleted without it.
    if (world_ != nullptr) world_->remove(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* physics = world().system<PhysicsWorld>()) physics->add(*this);
}

void Collider::OnDisable() {
    if (world_ != nullptr) world_->remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->parent())
        if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>())
            return body->enabled() ? body : nullptr;
    return nullptr;
}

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

}  // namespace engine
