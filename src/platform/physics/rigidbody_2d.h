#pragma once
// A 2D rigid body: makes its object's 2D colliders report trigger contacts and, unless
// kinematic, moves the object in the x-y plane under the 2D gravity and its velocity, by at most
// 2 units a step as the 2D engine allows.

#include "platform/data/declare.h"
#include "platform/physics/physics_members.h"

namespace engine {

class Rigidbody2D final : public Component {
public:
    static void Declare(TypeBuilder<Rigidbody2D>& type);

    // Authored; changes take effect at the next 2D physics step.
    float mass = 1.f;          // kg; values below 1e-7 count as 1e-7.
    float drag = 0.f;          // 1/s: each step scales the velocity by 1 / (1 + drag * dt).
    float gravityScale = 1.f;  // Multiplies the 2D world gravity.
    bool isKinematic = false;  // Moved by its transform only.

    // Velocity in the x-y plane (units/s). Kept while not simulated; non-finite values are
    // refused with an error.
    glm::vec2 velocity() const { return Membership::velocity(*this); }
    void setVelocity(glm::vec2 velocity) { Membership::setVelocity(*this, velocity); }

    ~Rigidbody2D() override { Membership::leave(*this); }
    void OnEnable() override { Membership::join(*this); }
    void OnDisable() override { Membership::leave(*this); }

private:
    using Membership = PhysicsMembership<Space2D>;
    friend Membership;
    friend class PhysicsCore<Space2D>;
    friend class BodyIntegrator<Space2D>;
    PhysicsLink<Space2D> physics_;
    glm::vec2 velocity_{0.f};
};

}  // namespace engine
