#pragma once
// A rigid body: makes its object's colliders report trigger contacts and, unless kinematic,
// moves the object under gravity and its velocity (see physics.h for the model).

#include "platform/data/declare.h"
#include "platform/physics/physics_members.h"

namespace engine {

class Rigidbody final : public Component {
public:
    static void Declare(TypeBuilder<Rigidbody>& type);

    // Authored; changes take effect at the next physics step.
    float mass = 1.f;           // kg; values below 1e-7 count as 1e-7.
    float drag = 0.f;           // 1/s: each step scales the velocity by 1 / (1 + drag * dt).
    float angularDrag = 0.05f;  // 1/s. Read from data but unused: bodies never turn here.
    bool useGravity = true;
    // A kinematic body is moved by its transform only; gravity and velocity do not move it.
    bool isKinematic = false;

    // World-space velocity (units/s). A body that is kinematic or not in a physics world keeps
    // the value set here and starts from it when it next becomes simulated. Non-finite values
    // are refused with an error.
    glm::vec3 velocity() const { return Membership::velocity(*this); }
    void setVelocity(glm::vec3 velocity) { Membership::setVelocity(*this, velocity); }

    ~Rigidbody() override { Membership::leave(*this); }
    void OnEnable() override { Membership::join(*this); }
    void OnDisable() override { Membership::leave(*this); }
    bool ResetForReuse() override;

private:
    using Membership = PhysicsMembership<Space3D>;
    friend Membership;
    friend class PhysicsCore<Space3D>;
    friend class BodyIntegrator<Space3D>;
    PhysicsLink<Space3D> physics_;
    glm::vec3 velocity_{0.f};  // While not simulated.
};

}  // namespace engine
