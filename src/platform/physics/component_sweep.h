#pragma once
// How a physics world (3D or 2D) picks up the colliders and rigid bodies of its engine World when
// it is created, and lets go of them when it is destroyed. Colliders come before bodies on each
// object, objects in the World's order.

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {

// Adds to `physics` the colliders and bodies that were enabled before it existed.
template <class ColliderType, class BodyType, class Physics>
void AddEnabledComponents(World& world, Physics& physics) {
    for (GameObject* object : world.objects()) {
        if (object == nullptr || !object->activeInHierarchy()) continue;
        for (const auto& component : object->components()) {
            if (!component->isActiveAndEnabled()) continue;
            if (auto* collider = dynamic_cast<ColliderType*>(component.get())) physics.add(*collider);
            if (auto* body = dynamic_cast<BodyType*>(component.get())) physics.add(*body);
        }
    }
}

// Removes every collider and body from `physics`; its remove() skips those not registered there.
template <class ColliderType, class BodyType, class Physics>
void RemoveAllComponents(World& world, Physics& physics) {
    for (GameObject* object : world.objects()) {
        if (object == nullptr) continue;
        for (const auto& component : object->components()) {
            if (auto* collider = dynamic_cast<ColliderType*>(component.get())) physics.remove(*collider);
            if (auto* body = dynamic_cast<BodyType*>(component.get())) physics.remove(*body);
        }
    }
}

}  // namespace engine
