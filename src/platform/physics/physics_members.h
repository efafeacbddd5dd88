#pragma once
// What a collider and a rigid body do alike in 3D and 2D, written once in PhysicsMembership:
// join the physics world of their space in the current engine World when enabled, leave it when
// disabled, deactivated or destroyed; find a collider's rigid body; a body's velocity, kept in
// the component while it is not simulated. Collider, Collider2D, Rigidbody and Rigidbody2D hold
// a PhysicsLink and forward to it in one line a hook. They stay direct children of Component: a
// base between would make every dynamic_cast over an object's components (GetComponent, script
// delivery) walk one class more.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/physics/physics_space.h"

namespace engine {

template <class Space>
class PhysicsCore;
template <class Space>
class BodyIntegrator;

// A component's registration with its physics world.
template <class Space>
struct PhysicsLink {
    PhysicsCore<Space>* world = nullptr;  // Set while registered.
    uint32_t slot = 0;
};

template <class Space>
struct PhysicsMembership {
    using ColliderType = typename Space::ColliderType;
    using BodyType = typename Space::BodyType;
    using Vector = typename Space::Vector;

    static void join(ColliderType& collider);
    static void join(BodyType& body);
    static void leave(ColliderType& collider);
    static void leave(BodyType& body);
    // The nearest body on the collider's object or its parents, if that one is enabled; else null.
    static BodyType* attachedBody(const ColliderType& collider);
    static Vector velocity(const BodyType& body);
    // Refuses non-finite values with an error naming the body's object.
    static void setVelocity(BodyType& body, Vector velocity);
};

}  // namespace engine
