#pragma once
// The 2D colliders of a 2D physics world in Box2D: one body with one fixture per collider,
// placed where its transform is. Box2D only tests pairs in which one body is dynamic, so every
// collider body is dynamic, without gravity and never pushed: pairs of two solid colliders are
// filtered out, and a sensor contact applies no force. Only colliders that changed are touched
// (collider_scene.h).

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "platform/physics/collider_2d.h"
#include "platform/physics/collider_scene.h"

class b2Body;
class b2Fixture;

namespace engine {

struct ContactSlot2D : ColliderSlot<Space2D> {
    b2Body* body = nullptr;  // Owned by the Box2D world.
    b2Fixture* fixture = nullptr;
    glm::vec2 builtOffset{0.f};
};

class ContactScene2D final : public ColliderScene<Space2D, ContactSlot2D, ContactScene2D> {
public:
    ContactScene2D();
    ~ContactScene2D();
    ContactScene2D(const ContactScene2D&) = delete;
    ContactScene2D& operator=(const ContactScene2D&) = delete;

    // Runs Box2D's contact update for `dt` and adds every touching pair that reports to `tracker`.
    void findContacts(float dt, ContactTracker& tracker);

private:
    friend ColliderScene;
    struct Box2D;
    using Slot = ContactSlot2D;

    void create(Slot& slot, uint32_t index, const WorldPose& pose);
    void destroy(Slot& slot);
    void update(Slot& slot, const WorldPose& pose, ColliderChanges changes);
    void rebuildFixture(Slot& slot);
    void place(Slot& slot, const WorldPose& pose);

    std::unique_ptr<Box2D> box2d_;
};

}  // namespace engine
