#pragma once
// A rigid body: makes its object's colliders report trigger contacts and, unless kinematic,
// moves the object under gravity and its velocity (see physics.h for the model).

#include "platform/data/declare.h"
#include "platform/physics/physics_members.h"

namespace engine {

// velocity() and setVelocity() come from BodyBase.
class Rigidbody : public BodyBase<Space3D> {
public:
    static void Declare(TypeBuilder<Rigidbody>& type);

    // Authored; changes take effect at the next physics step.
    float mass = 1.f;           // kg; values below 1e-7 count as 1e-7.
    float drag = 0.f;           // 1/s: each step scales the velocity by 1 / (1 + drag * dt).
    float angularDrag = 0.05f;  // 1/s. Read from data but unused: bodies never turn here.
    bool useGravity = true;
    // A kinematic body is moved by its transform only; gravity and velocity do not move it.
    bool isKinematic = false;
};

}  // namespace engine
