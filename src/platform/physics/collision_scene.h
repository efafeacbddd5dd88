#pragma once
// The colliders of a physics world in Bullet: one collision object per collider, placed where
// its transform is, in a Bullet collision world whose broad phase keeps one tree per layer
// (layered_broadphase.h). Only colliders whose transform, shape, layer or trigger flag changed
// are touched in a step (collider_scene.h). The layer matrix and the trigger rule filter pairs
// in the broad phase, before any shape test.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "platform/physics/collider.h"
#include "platform/physics/collider_scene.h"
#include "platform/physics/shape_geometry.h"

class btBroadphaseProxy;
class btCollisionObject;
class btCollisionShape;

namespace engine {

struct RaycastHit;

struct CollisionSlot : ColliderSlot<Space3D> {
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;
    btBroadphaseProxy* proxy = nullptr;  // The object's, kept here to spare a read of the object.
    bool objectPoseStale = false;        // The object still stands where it was before `placed`.
    glm::vec3 placedCenter{0.f};
    PlacedShape placed;  // What casts test against.
    CollisionSlot();
    CollisionSlot(CollisionSlot&&) noexcept;
    CollisionSlot& operator=(CollisionSlot&&) noexcept;
    ~CollisionSlot();
};

class CollisionScene final : public ColliderScene<Space3D, CollisionSlot, CollisionScene> {
public:
    explicit CollisionScene(int maxCandidatePairs);
    ~CollisionScene();
    CollisionScene(const CollisionScene&) = delete;
    CollisionScene& operator=(const CollisionScene&) = delete;

    // Broad and narrow phase; adds every touching pair that reports to `tracker`. Overlap takes
    // no time, so the step length is unused.
    void findContacts(float dt, ContactTracker& tracker);
    size_t candidatePairCount() const;

    // Closest hit on the segment, among colliders on layers in `layerMask`.
    bool raycast(glm::vec3 from, glm::vec3 to, uint32_t layerMask, RaycastHit& hit) const;
    // Box around every collider; false when there are none.
    bool bounds(glm::vec3& min, glm::vec3& max) const;

private:
    friend ColliderScene;
    struct Bullet;
    using Slot = CollisionSlot;

    void create(Slot& slot, uint32_t index, const WorldPose& pose);
    void destroy(Slot& slot);
    void update(Slot& slot, const WorldPose& pose, ColliderChanges changes);
    void rebuildShape(Slot& slot);
    // Where the collider stands now (`placed`); the Bullet object follows in writeObjectPose.
    void place(Slot& slot, const WorldPose& pose);
    void writeObjectPose(Slot& slot);
    // A small sphere that only moved: its box follows without Bullet's general box update. False
    // when the slot holds no small sphere.
    bool moveSphere(Slot& slot);
    // Places the objects of the pairs in Bullet's pair cache that lag their colliders.
    void writePosesOfPairs();

    std::unique_ptr<Bullet> bt_;
};

}  // namespace engine
