#pragma once
// The 3D physics world of one engine World (see physics.h for the model): the shared core
// (physics_core.h) on Bullet, with ray and line casts.

#include <glm/glm.hpp>

#include "platform/physics/physics_core.h"
#include "platform/physics/raycast_hit.h"

namespace engine {

struct PhysicsSettings {
    // Collider pairs whose bounds may overlap at once before the contact pools fall back to
    // the heap. Each costs about 1 KB up front.
    int maxCandidatePairs = 4096;
};

class PhysicsWorld final : public PhysicsCore<Space3D> {
public:
    explicit PhysicsWorld(World& world, PhysicsSettings settings = {});

    // First collider hit by the ray from `origin` along `direction` within `maxDistance`
    // (infinity for no limit), among colliders whose layer bit is set in `layerMask`. Triggers
    // are hit too; a collider the ray starts inside is not. On a miss `hit` is reset.
    // Colliders are where the last physics step (or SyncTransforms) put them.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                 RaycastHit& hit) const;
    // The same along the segment from `start` to `end`.
    bool Linecast(glm::vec3 start, glm::vec3 end, int layerMask, RaycastHit& hit) const;
    // Moves colliders to their transforms now, for queries that must see this frame's moves.
    void SyncTransforms();

    // Collider pairs the broad phase let through to the shape tests in the last step.
    size_t candidatePairCount() const;
};

}  // namespace engine
