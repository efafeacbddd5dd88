#include "platform/physics/raycast_hit.h"

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

namespace engine {

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c != nullptr ? &c->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
    Collider* c = collider.get();
    return c != nullptr ? &c->gameObject() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c != nullptr ? c->attachedRigidbody() : nullptr;
}

}  // namespace engine
