#pragma once
// The 2D colliders of a 2D physics world in Box2D: one body with one fixture per collider,
// placed where its transform is. Box2D only tests pairs in which one body is dynamic, so every
// collider body is dynamic, without gravity and never pushed: pairs of two solid colliders are
// filtered out, and a sensor contact applies no force. Only colliders that changed are touched.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/slot_list.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collider_slots.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/pose_tracker.h"

class b2Body;
class b2Fixture;

namespace engine {

class ContactScene2D {
public:
    ContactScene2D();
    ~ContactScene2D();
    ContactScene2D(const ContactScene2D&) = delete;
    ContactScene2D& operator=(const ContactScene2D&) = delete;

    uint32_t add(Collider2D& collider, uint64_t serial);
    void remove(uint32_t slot);
    Collider2D* find(ColliderHandle handle) const { return FindCollider(slots_, handle); }
    size_t size() const { return slots_.inUse(); }
    LayerMatrix& layers() { return layers_; }

    void invalidateFilters();
    void syncTransforms();
    // Runs Box2D's contact update for `dt` and adds every touching pair that reports to `tracker`.
    void findContacts(float dt, ContactTracker& tracker);

private:
    struct Box2D;
    struct Slot {
        Collider2D* collider = nullptr;
        uint64_t serial = 0;     // 0 while free.
        b2Body* body = nullptr;  // Owned by the Box2D world.
        b2Fixture* fixture = nullptr;
        Collider2DShape builtShape;
        glm::vec2 builtScale{0.f};
        glm::vec2 builtOffset{0.f};
        PoseTracker pose;
        int layer = -1;
        bool trigger = false;
        bool warnedPose = false;
    };

    void sync(uint32_t index);
    void rebuildFixture(Slot& slot, const Collider2DShape& shape, glm::vec2 scale, glm::vec2 offset);
    void place(Slot& slot, const WorldPose& pose);

    LayerMatrix layers_;  // Before box2d_, which filters with it.
    std::unique_ptr<Box2D> box2d_;
    SlotList<Slot> slots_;
};

}  // namespace engine
