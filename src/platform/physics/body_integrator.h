#pragma once
// Moves the non-kinematic rigid bodies of a physics world, 3D (Rigidbody) and 2D (Rigidbody2D)
// alike: gravity, velocity and drag, one step of exactly dt per physics step. Contacts push
// nothing here, so no physics library is needed to move a body: each step
//   v <- (v + g dt) / (1 + drag dt)       (g: the world gravity as the body takes it)
//   x <- x + v dt - g dt² / 2
// which under constant gravity and no drag is the exact parabola p0 + v0 t + g t² / 2 at every
// step, so a body launched along a computed arc stays on it. A body's rotation stays with its
// transform; only its position is written back (x and y for a 2D body). A body whose transform
// was moved by anything else since the last step starts from there, velocity kept. Kinematic
// bodies are not moved.
//
// What differs between 3D and 2D is said once, in body_integrator.cpp: how the body takes the
// world gravity (3D: useGravity; 2D: gravityScale) and the 2D engine's limit of 2 units per
// step.

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/slot_list.h"
#include "platform/physics/pose_tracker.h"

namespace engine {

template <class Space>
class BodyIntegrator {
public:
    using Vector = typename Space::Vector;
    using Body = typename Space::BodyType;

    uint32_t add(Body& body);
    // Stores the body's last velocity back into the component.
    void remove(uint32_t slot);
    size_t size() const { return slots_.inUse(); }

    void setGravity(Vector gravity) { gravity_ = gravity; }
    // False when the body in `slot` is not simulated (kinematic, or not stepped since it became
    // dynamic).
    bool velocity(uint32_t slot, Vector& out) const;
    void setVelocity(uint32_t slot, Vector velocity);

    // Reads authored changes, steps by `dt` and writes moved bodies' positions to their
    // transforms.
    void step(float dt);

private:
    struct Slot {
        Body* body = nullptr;  // Null while free.
        bool simulated = false;
        Vector velocity{0.f};
        glm::vec3 position{0.f};  // Where the last step put the body.
        PoseTracker pose;
        bool warnedPose = false;
    };

    void startSimulating(Slot& slot);
    void stopSimulating(Slot& slot);
    // Takes the position from the transform; false when it is not finite (reported once).
    bool readPosition(Slot& slot);

    SlotList<Slot> slots_;
    Vector gravity_{0.f};
};

}  // namespace engine
