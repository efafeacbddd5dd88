#pragma once
// Moves non-kinematic 2D rigid bodies with a Box2D world of their own: gravity, velocity and
// drag, one step of exactly dt (under constant gravity, along the exact parabola). Only the x and y of the
// position are written back. A body whose transform was moved since the last step starts from there, velocity
// kept.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/slot_list.h"
#include "platform/physics/pose_tracker.h"

class b2Body;

namespace engine {

class Rigidbody2D;

class Body2DIntegrator {
public:
    Body2DIntegrator();
    ~Body2DIntegrator();
    Body2DIntegrator(const Body2DIntegrator&) = delete;
    Body2DIntegrator& operator=(const Body2DIntegrator&) = delete;

    uint32_t add(Rigidbody2D& body);
    void remove(uint32_t slot);
    size_t size() const { return slots_.inUse(); }

    void setGravity(glm::vec2 gravity);
    bool velocity(uint32_t slot, glm::vec2& out) const;
    void setVelocity(uint32_t slot, glm::vec2 velocity);
    void step(float dt);

private:
    struct Box2D;
    struct Slot {
        Rigidbody2D* body = nullptr;  // Null while free.
        b2Body* simulated = nullptr;  // Owned by the Box2D world; null while kinematic.
        float mass = 0.f;
        PoseTracker pose;
        bool warnedPose = false;
    };

    void startSimulating(Slot& slot);
    void stopSimulating(Slot& slot);
    void teleport(Slot& slot);

    std::unique_ptr<Box2D> box2d_;
    SlotList<Slot> slots_;
    size_t simulatedCount_ = 0;
};

}  // namespace engine
