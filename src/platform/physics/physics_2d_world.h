#pragma once
// The 2D physics world of one engine World (see physics_2d.h for the model). Create it right
// after the World and destroy it before; it joins the World's frame loop on construction.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/layer_matrix.h"

namespace engine {

class ContactScene2D;
template <class Body>
class BodyIntegrator;
class Collider2D;
class Rigidbody2D;

class Physics2DWorld final : public System {
public:
    explicit Physics2DWorld(World& world);
    ~Physics2DWorld() override;
    Physics2DWorld(const Physics2DWorld&) = delete;
    Physics2DWorld& operator=(const Physics2DWorld&) = delete;

    // The 2D physics world of the current engine World, or null.
    static Physics2DWorld* current();

    // One step of exactly `dt`: bodies move, colliders follow their transforms, touching pairs
    // are found and OnTriggerEnter2D / Stay2D / Exit2D are delivered.
    void onFixedStep(float dt) override;

    // 2D gravity (units/s²), default (0, -9.81).
    glm::vec2 gravity() const { return gravity_; }
    void setGravity(glm::vec2 gravity);

    // The 2D layer collision matrix, kept apart from the 3D one.
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layerCollision(int layerA, int layerB) const { return layers_.collide(layerA, layerB); }
    void setLayerMatrix(const std::array<uint32_t, LayerMatrix::kLayerCount>& rows);

    size_t colliderCount() const;
    size_t contactCount() const { return tracker_.touching().size(); }

    // Registration, called by the components as they are enabled and disabled.
    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    void add(Rigidbody2D& body);
    void remove(Rigidbody2D& body);
    bool bodyVelocity(const Rigidbody2D& body, glm::vec2& out) const;
    void setBodyVelocity(Rigidbody2D& body, glm::vec2 velocity);

private:
    World& world_;
    LayerMatrix layers_;  // Before scene_, which filters with it.
    std::unique_ptr<ContactScene2D> scene_;
    std::unique_ptr<BodyIntegrator<Rigidbody2D>> bodies_;
    glm::vec2 gravity_{0.f, -9.81f};
    uint64_t nextSerial_ = 1;
    ContactTracker tracker_;
    std::vector<ContactEvent> events_;
};

}  // namespace engine
