#pragma once
// What a collider and a rigid body do alike in 3D and 2D: each joins the physics world of its
// space in the current engine World when enabled, and leaves it when disabled, deactivated or
// destroyed. Collider and Collider2D, Rigidbody and Rigidbody2D build on these and add their
// authored fields.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/physics/physics_space.h"

namespace engine {

template <class Space>
class PhysicsCore;
template <class Space>
class BodyIntegrator;

template <class Space>
class ColliderBase : public Component {
public:
    ~ColliderBase() override;

    // The rigid body this collider moves with: the nearest one on this object or its parents, if
    // that one is enabled; null for a collider that has none.
    typename Space::BodyType* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsCore<Space>;
    PhysicsCore<Space>* world_ = nullptr;  // Set while registered.
    uint32_t slot_ = 0;
};

template <class Space>
class BodyBase : public Component {
public:
    using Vector = typename Space::Vector;
    ~BodyBase() override;

    // World-space velocity (units/s). A body that is kinematic or not in a physics world keeps
    // the value set here and starts from it when it next becomes simulated. Non-finite values
    // are refused with an error.
    Vector velocity() const;
    void setVelocity(Vector velocity);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsCore<Space>;
    friend class BodyIntegrator<Space>;
    PhysicsCore<Space>* world_ = nullptr;  // Set while registered.
    uint32_t slot_ = 0;
    Vector velocity_{0.f};  // While not simulated.
};

}  // namespace engine
