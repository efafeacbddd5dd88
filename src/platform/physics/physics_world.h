#pragma once
// The 3D physics world of one engine World (see physics.h for the model). Create it right after
// the World and destroy it before; it joins the World's frame loop as a system on construction.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/raycast_hit.h"

namespace engine {

class CollisionScene;
template <class Body>
class BodyIntegrator;
class Collider;
class Rigidbody;

struct PhysicsSettings {
    // Collider pairs whose bounds may overlap at once before the contact pools fall back to
    // the heap. Each costs about 1 KB up front.
    int maxCandidatePairs = 4096;
};

class PhysicsWorld final : public System {
public:
    explicit PhysicsWorld(World& world, PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics world of the current engine World, or null.
    static PhysicsWorld* current();

    // One physics step of exactly `dt` seconds: rigid bodies move, colliders follow their
    // transforms, touching pairs are found and trigger callbacks are delivered.
    void onFixedStep(float dt) override;

    // World gravity (units/s²), default (0, -9.81, 0). Applies to every body with useGravity.
    glm::vec3 gravity() const { return gravity_; }
    void setGravity(glm::vec3 gravity);

    // Layer collision matrix: pairs of colliders on layers that may not touch are dropped
    // before any shape test. Out-of-range layers are refused with an error.
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layerCollision(int layerA, int layerB) const { return layers_.collide(layerA, layerB); }
    // Bit b of rows[a]: layers a and b may touch (made symmetric, see LayerMatrix).
    void setLayerMatrix(const std::array<uint32_t, LayerMatrix::kLayerCount>& rows);
    const LayerMatrix& layerMatrix() const { return layers_; }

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

    // Diagnostics.
    size_t colliderCount() const;
    size_t bodyCount() const;
    // Collider pairs the broad phase let through to the shape tests in the last step.
    size_t candidatePairCount() const;
    // Pairs touching (and reporting) after the last step.
    size_t contactCount() const { return tracker_.touching().size(); }

    // Registration, called by the components as they are enabled and disabled.
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    // Velocity of a simulated body; false (and `out` untouched) when the body is not simulated.
    bool bodyVelocity(const Rigidbody& body, glm::vec3& out) const;
    void setBodyVelocity(Rigidbody& body, glm::vec3 velocity);

private:
    void deliver();

    World& world_;
    LayerMatrix layers_;  // Before scene_, which filters with it.
    std::unique_ptr<CollisionScene> scene_;
    std::unique_ptr<BodyIntegrator<Rigidbody>> bodies_;
    glm::vec3 gravity_{0.f, -9.81f, 0.f};
    uint64_t nextSerial_ = 1;
    ContactTracker tracker_;
    std::vector<ContactEvent> events_;
};

}  // namespace engine
