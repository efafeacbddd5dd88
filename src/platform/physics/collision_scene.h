#pragma once
// The colliders of a physics world in Bullet: one collision object per collider, placed where
// its transform is, in a Bullet collision world whose broad phase keeps one tree per layer
// (layered_broadphase.h). Only colliders whose transform, shape, layer or trigger flag changed
// are touched in a step. The layer matrix and the trigger rule filter pairs in the broad phase,
// before any shape test.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/slot_list.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_slots.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/pose_tracker.h"
#include "platform/physics/shape_geometry.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

struct RaycastHit;

class CollisionScene {
public:
    explicit CollisionScene(int maxCandidatePairs);
    ~CollisionScene();
    CollisionScene(const CollisionScene&) = delete;
    CollisionScene& operator=(const CollisionScene&) = delete;

    // Places the collider at its transform now; returns its slot.
    uint32_t add(Collider& collider, uint64_t serial);
    void remove(uint32_t slot);
    // The collider registered under the handle, or null.
    Collider* find(ColliderHandle handle) const { return FindCollider(slots_, handle); }
    size_t size() const { return slots_.inUse(); }
    // The layer matrix the broad phase filters with; call invalidateFilters() after changing it.
    LayerMatrix& layers() { return layers_; }

    // Every collider re-reads its layer filter at the next sync (after the matrix changed).
    void invalidateFilters();
    // Moves colliders whose transforms moved and rebuilds changed shapes.
    void syncTransforms();
    // The same for colliders added since the last sync only: code usually sets a new collider's
    // fields right after adding it, and casts in the same frame should see them.
    void syncFresh();
    // Broad and narrow phase; adds every touching pair that reports to `tracker`. Overlap takes
    // no time, so the step length is unused.
    void findContacts(float dt, ContactTracker& tracker);
    size_t candidatePairCount() const;

    // Closest hit on the segment, among colliders on layers in `layerMask`.
    bool raycast(glm::vec3 from, glm::vec3 to, uint32_t layerMask, RaycastHit& hit) const;
    // Box around every collider; false when there are none.
    bool bounds(glm::vec3& min, glm::vec3& max) const;

private:
    struct Bullet;
    struct Slot {
        Collider* collider = nullptr;
        uint64_t serial = 0;  // 0 while free.
        std::unique_ptr<btCollisionObject> object;
        std::unique_ptr<btCollisionShape> shape;
        ColliderShape builtShape;
        glm::vec3 builtScale{0.f};
        glm::vec3 placedCenter{0.f};
        PlacedShape placed;  // What casts test against.
        PoseTracker pose;
        int layer = -1;  // -1: filter not set yet.
        bool trigger = false;
        bool warnedPose = false;
        Slot();
        Slot(Slot&&) noexcept;
        Slot& operator=(Slot&&) noexcept;
        ~Slot();
    };

    void sync(uint32_t index);
    void rebuildShape(Slot& slot, const ColliderShape& shape, glm::vec3 scale);
    void place(Slot& slot, const WorldPose& pose, glm::vec3 center);

    LayerMatrix layers_;  // Before bt_, which filters with it.
    std::unique_ptr<Bullet> bt_;
    SlotList<Slot> slots_;
    std::vector<ColliderHandle> fresh_;
};

}  // namespace engine
