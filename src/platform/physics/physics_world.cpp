#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/collision_scene.h"

namespace engine {

namespace {

size_t ReservedPairs(PhysicsSettings settings) {
    return static_cast<size_t>(std::max(settings.maxCandidatePairs, 1024));
}

}  // namespace

// A step's events: at most the pairs touching before and the pairs touching after it.
PhysicsWorld::PhysicsWorld(World& world, PhysicsSettings settings)
    : PhysicsCore(world, std::make_unique<CollisionScene>(settings.maxCandidatePairs),
                  ReservedPairs(settings), 2 * ReservedPairs(settings)) {}

void PhysicsWorld::SyncTransforms() {
    scene().syncTransforms(world().layerChanges());
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                           RaycastHit& hit) const {
    hit = RaycastHit{};
    const float length = glm::length(direction);
    if (!Finite(origin) || !std::isfinite(length) || length <= 0.f || std::isnan(maxDistance) ||
        maxDistance <= 0.f)
        return false;
    scene().syncFresh();
    const glm::vec3 unit = direction / length;
    // An unlimited ray ends just past the farthest corner of the box around every collider, so
    // Bullet works on a finite segment whose hit fractions keep their precision.
    glm::vec3 lo, hi;
    if (!scene().bounds(lo, hi)) return false;
    const glm::vec3 far = glm::max(glm::abs(origin - lo), glm::abs(origin - hi));
    const float reach = std::min(maxDistance, glm::length(far) + 1.f);
    return scene().raycast(origin, origin + unit * reach, static_cast<uint32_t>(layerMask), hit);
}

bool PhysicsWorld::Linecast(glm::vec3 start, glm::vec3 end, int layerMask, RaycastHit& hit) const {
    hit = RaycastHit{};
    if (!Finite(start) || !Finite(end) || start == end) return false;
    scene().syncFresh();
    return scene().raycast(start, end, static_cast<uint32_t>(layerMask), hit);
}

size_t PhysicsWorld::candidatePairCount() const {
    return scene().candidatePairCount();
}

}  // namespace engine
