#include "platform/physics/physics_2d_world.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/body_integrator.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/component_sweep.h"
#include "platform/physics/contact_scene_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/trigger_delivery.h"

namespace engine {

Physics2DWorld::Physics2DWorld(World& world)
    : world_(world),
      scene_(std::make_unique<ContactScene2D>(layers_)),
      bodies_(std::make_unique<BodyIntegrator<Rigidbody2D>>()) {
    tracker_.reserve(256);
    events_.reserve(256);
    bodies_->setGravity(gravity_);
    world_.addSystem(this);
    AddEnabledComponents<Collider2D, Rigidbody2D>(world_, *this);
}

Physics2DWorld::~Physics2DWorld() {
    world_.removeSystem(this);
    RemoveAllComponents<Collider2D, Rigidbody2D>(world_, *this);
}

Physics2DWorld* Physics2DWorld::current() {
    World* world = World::currentOrNull();
    return world != nullptr ? world->system<Physics2DWorld>() : nullptr;
}

void Physics2DWorld::add(Collider2D& collider) {
    if (collider.world_ != nullptr) return;
    collider.slot_ = scene_->add(collider, nextSerial_++);
    collider.world_ = this;
}

void Physics2DWorld::remove(Collider2D& collider) {
    if (collider.world_ != this) return;
    scene_->remove(collider.slot_);
    collider.world_ = nullptr;
}

void Physics2DWorld::add(Rigidbody2D& body) {
    if (body.world_ != nullptr) return;
    body.slot_ = bodies_->add(body);
    body.world_ = this;
}

void Physics2DWorld::remove(Rigidbody2D& body) {
    if (body.world_ != this) return;
    bodies_->remove(body.slot_);
    body.world_ = nullptr;
}

bool Physics2DWorld::bodyVelocity(const Rigidbody2D& body, glm::vec2& out) const {
    return body.world_ == this && bodies_->velocity(body.slot_, out);
}

void Physics2DWorld::setBodyVelocity(Rigidbody2D& body, glm::vec2 velocity) {
    if (body.world_ == this) bodies_->setVelocity(body.slot_, velocity);
}

void Physics2DWorld::setGravity(glm::vec2 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
        Log::Error("Physics2D gravity must be finite; kept the old one");
        return;
    }
    gravity_ = gravity;
    bodies_->setGravity(gravity);
}

void Physics2DWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    if (!layers_.set(layerA, layerB, collide)) {
        Log::Error("2D layer collision: layers must be 0 to 31, got " + std::to_string(layerA) + " and " +
                   std::to_string(layerB));
        return;
    }
    scene_->invalidateFilters();
}

void Physics2DWorld::setLayerMatrix(const std::array<uint32_t, LayerMatrix::kLayerCount>& rows) {
    layers_.setRows(rows);
    scene_->invalidateFilters();
}

size_t Physics2DWorld::colliderCount() const {
    return scene_->size();
}

void Physics2DWorld::onFixedStep(float dt) {
    bodies_->step(dt);
    scene_->syncTransforms();
    scene_->findContacts(dt, tracker_);
    events_.clear();
    tracker_.finishStep(events_);
    const auto resolve = [this](ColliderHandle h) { return scene_->find(h); };
    DeliverTriggerEvents(events_, resolve,
                         TriggerCallbacks<Collider2D>{&Script::OnTriggerEnter2D, &Script::OnTriggerStay2D,
                                                      &Script::OnTriggerExit2D});
}

}  // namespace engine
