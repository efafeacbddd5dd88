#pragma once
// A 2D rigid body: makes its object's 2D colliders report trigger contacts and, unless
// kinematic, moves the object in the x-y plane under the 2D gravity and its velocity, by at most
// 2 units a step as the 2D engine allows.

#include "platform/data/declare.h"
#include "platform/physics/physics_members.h"

namespace engine {

// velocity() and setVelocity() (in the x-y plane) come from BodyBase.
class Rigidbody2D : public BodyBase<Space2D> {
public:
    static void Declare(TypeBuilder<Rigidbody2D>& type);

    // Authored; changes take effect at the next 2D physics step.
    float mass = 1.f;          // kg; values below 1e-7 count as 1e-7.
    float drag = 0.f;          // 1/s: each step scales the velocity by 1 / (1 + drag * dt).
    float gravityScale = 1.f;  // Multiplies the 2D world gravity.
    bool isKinematic = false;  // Moved by its transform only.
};

}  // namespace engine
