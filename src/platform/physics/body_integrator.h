#pragma once
// Moves the physics world's non-kinematic rigid bodies with Bullet's dynamics world: gravity,
// velocity and drag, one step of exactly dt per physics step. Under constant gravity (and no
// drag) a body follows the exact parabola p0 + v0 t + g t² / 2 at every step. Contacts push nothing here, so
// a body's rotation stays with its transform and only its position is written back. A body whose transform
// was moved by anything else since the last step starts from there, velocity kept. Kinematic bodies stay out
// of the dynamics world.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/slot_list.h"
#include "platform/physics/pose_tracker.h"

class btRigidBody;

namespace engine {

class Rigidbody;

class BodyIntegrator {
public:
    BodyIntegrator();
    ~BodyIntegrator();
    BodyIntegrator(const BodyIntegrator&) = delete;
    BodyIntegrator& operator=(const BodyIntegrator&) = delete;

    uint32_t add(Rigidbody& body);
    // Stores the body's last velocity back into the component.
    void remove(uint32_t slot);
    size_t size() const { return slots_.inUse(); }

    void setGravity(glm::vec3 gravity);
    // False when the body in `slot` is not simulated (kinematic, or not stepped since it became
    // dynamic).
    bool velocity(uint32_t slot, glm::vec3& out) const;
    void setVelocity(uint32_t slot, glm::vec3 velocity);

    // Applies authored changes, steps by `dt` and writes moved bodies' positions to their
    // transforms.
    void step(float dt);

private:
    struct Bullet;
    struct Slot {
        Rigidbody* body = nullptr;  // Null while free.
        std::unique_ptr<btRigidBody> rigid;
        bool simulated = false;
        float mass = 0.f;
        float drag = -1.f;
        float dampingStep = 0.f;  // The step length the damping was worked out for.
        bool useGravity = false;
        PoseTracker pose;
        bool warnedPose = false;
        Slot();
        Slot(Slot&&) noexcept;
        Slot& operator=(Slot&&) noexcept;
        ~Slot();
    };

    void startSimulating(Slot& slot);
    void stopSimulating(Slot& slot);
    void applyProperties(Slot& slot, float dt);
    // Puts the Bullet body where the slot's pose tracker last saw the transform.
    void teleport(Slot& slot);

    std::unique_ptr<Bullet> bt_;
    SlotList<Slot> slots_;
    glm::vec3 gravity_{0.f, -9.81f, 0.f};
    size_t simulatedCount_ = 0;
};

}  // namespace engine
