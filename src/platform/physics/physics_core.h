#pragma once
// The physics world of one engine World, written once for 3D and 2D (see physics.h for the
// model, physics_space.h for what differs). Colliders live in its scene, the backend on Bullet
// (CollisionScene) or Box2D (ContactScene2D) that holds their shapes and finds touching pairs;
// rigid bodies in the body integrator. Each step runs in one order: bodies move, colliders
// follow their transforms, the scene reports touching pairs, the tracker turns them into events
// sorted by registration, and the events reach the scripts. PhysicsWorld and Physics2DWorld are
// its two kinds: create one right after the World and destroy it before; it joins the World's
// frame loop on construction and takes in the colliders and bodies already enabled.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/physics_members.h"

namespace engine {

template <class Space>
class PhysicsCore : public System {
public:
    using Vector = typename Space::Vector;
    using ColliderType = typename Space::ColliderType;
    using BodyType = typename Space::BodyType;
    using Scene = typename Space::Scene;

    ~PhysicsCore() override;
    PhysicsCore(const PhysicsCore&) = delete;
    PhysicsCore& operator=(const PhysicsCore&) = delete;

    // The physics world of this space in `world`, or of the world running on the calling thread; null for
    // none.
    static typename Space::World* in(World& world);
    static typename Space::World* current();

    // One physics step of exactly `dt` seconds, in the order above.
    void onFixedStep(float dt) override;

    // Gravity (units/s²), default 9.81 down the y axis. Non-finite values are refused.
    Vector gravity() const { return gravity_; }
    void setGravity(Vector gravity);

    // Layer collision matrix, one per space: pairs of colliders on layers that may not touch are
    // dropped before any shape test. Out-of-range layers are refused with an error.
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layerCollision(int layerA, int layerB) const { return layers().collide(layerA, layerB); }
    // Bit b of rows[a]: layers a and b may touch (made symmetric, see LayerMatrix).
    void setLayerMatrix(const std::array<uint32_t, LayerMatrix::kLayerCount>& rows);
    const LayerMatrix& layerMatrix() const { return layers(); }

    // Diagnostics.
    size_t colliderCount() const;
    size_t bodyCount() const;
    // Pairs touching (and reporting) after the last step.
    size_t contactCount() const { return tracker_.touching().size(); }

    // Registration, called by the components as they are enabled and disabled.
    void add(ColliderType& collider);
    void remove(ColliderType& collider);
    void add(BodyType& body);
    void remove(BodyType& body);
    // Velocity of a simulated body; false (and `out` untouched) when the body is not simulated.
    bool bodyVelocity(const BodyType& body, Vector& out) const;
    void setBodyVelocity(BodyType& body, Vector velocity);

protected:
    // `reservedPairs` touching pairs and `reservedEvents` events a step are held without
    // allocating; the room grows as colliders join (contact_room.h).
    PhysicsCore(World& world, std::unique_ptr<Scene> scene, size_t reservedPairs, size_t reservedEvents);
    Scene& scene() const { return *scene_; }
    World& world() const { return world_; }

private:
    const LayerMatrix& layers() const;
    // Room in the tracker and the event list for the contacts of the colliders registered now
    // (contact_room.h), so that no step grows them.
    void makeContactRoom();

    World& world_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<BodyIntegrator<Space>> bodies_;
    Vector gravity_{0.f};
    uint64_t nextSerial_ = 1;
    ContactTracker tracker_;
    std::vector<ContactEvent> events_;
};

}  // namespace engine
