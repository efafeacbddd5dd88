#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/body_integrator.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_scene.h"
#include "platform/physics/component_sweep.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/trigger_delivery.h"

namespace engine {

namespace {

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world, PhysicsSettings settings)
    : world_(world),
      scene_(std::make_unique<CollisionScene>(layers_, settings.maxCandidatePairs)),
      bodies_(std::make_unique<BodyIntegrator<Rigidbody>>()) {
    // A step's events: at most the pairs touching before and the pairs touching after it.
    const auto pairs = static_cast<size_t>(std::max(settings.maxCandidatePairs, 1024));
    tracker_.reserve(pairs);
    events_.reserve(2 * pairs);
    bodies_->setGravity(gravity_);
    world_.addSystem(this);
    AddEnabledComponents<Collider, Rigidbody>(world_, *this);
}

PhysicsWorld::~PhysicsWorld() {
    world_.removeSystem(this);
    RemoveAllComponents<Collider, Rigidbody>(world_, *this);
}

PhysicsWorld* PhysicsWorld::current() {
    World* world = World::currentOrNull();
    return world != nullptr ? world->system<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::add(Collider& collider) {
    if (collider.world_ != nullptr) return;
    collider.slot_ = scene_->add(collider, nextSerial_++);
    collider.world_ = this;
}

void PhysicsWorld::remove(Collider& collider) {
    if (collider.world_ != this) return;
    scene_->remove(collider.slot_);
    collider.world_ = nullptr;
}

void PhysicsWorld::add(Rigidbody& body) {
    if (body.world_ != nullptr) return;
    body.slot_ = bodies_->add(body);
    body.world_ = this;
}

void PhysicsWorld::remove(Rigidbody& body) {
    if (body.world_ != this) return;
    bodies_->remove(body.slot_);
    body.world_ = nullptr;
}

bool PhysicsWorld::bodyVelocity(const Rigidbody& body, glm::vec3& out) const {
    return body.world_ == this && bodies_->velocity(body.slot_, out);
}

void PhysicsWorld::setBodyVelocity(Rigidbody& body, glm::vec3 velocity) {
    if (body.world_ == this) bodies_->setVelocity(body.slot_, velocity);
}

void PhysicsWorld::setGravity(glm::vec3 gravity) {
    if (!Finite(gravity)) {
        Log::Error("Physics gravity must be finite; kept the old one");
        return;
    }
    gravity_ = gravity;
    bodies_->setGravity(gravity);
}

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    if (!layers_.set(layerA, layerB, collide)) {
        Log::Error("Layer collision: layers must be 0 to 31, got " + std::to_string(layerA) + " and " +
                   std::to_string(layerB));
        return;
    }
    scene_->invalidateFilters();
}

void PhysicsWorld::setLayerMatrix(const std::array<uint32_t, LayerMatrix::kLayerCount>& rows) {
    layers_.setRows(rows);
    scene_->invalidateFilters();
}

void PhysicsWorld::SyncTransforms() {
    scene_->syncTransforms();
}

void PhysicsWorld::onFixedStep(float dt) {
    bodies_->step(dt);
    scene_->syncTransforms();
    scene_->findContacts(tracker_);
    events_.clear();
    tracker_.finishStep(events_);
    deliver();
}

void PhysicsWorld::deliver() {
    const auto resolve = [this](ColliderHandle h) { return scene_->find(h); };
    DeliverTriggerEvents(
        events_, resolve,
        TriggerCallbacks<Collider>{&Script::OnTriggerEnter, &Script::OnTriggerStay, &Script::OnTriggerExit});
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                           RaycastHit& hit) const {
    hit = RaycastHit{};
    const float length = glm::length(direction);
    if (!Finite(origin) || !std::isfinite(length) || length <= 0.f || std::isnan(maxDistance) ||
        maxDistance <= 0.f)
        return false;
    scene_->syncFresh();
    const glm::vec3 unit = direction / length;
    // An unlimited ray ends just past the farthest corner of the box around every collider, so
    // Bullet works on a finite segment whose hit fractions keep their precision.
    glm::vec3 lo, hi;
    if (!scene_->bounds(lo, hi)) return false;
    const glm::vec3 far = glm::max(glm::abs(origin - lo), glm::abs(origin - hi));
    const float reach = std::min(maxDistance, glm::length(far) + 1.f);
    return scene_->raycast(origin, origin + unit * reach, static_cast<uint32_t>(layerMask), hit);
}

bool PhysicsWorld::Linecast(glm::vec3 start, glm::vec3 end, int layerMask, RaycastHit& hit) const {
    hit = RaycastHit{};
    if (!Finite(start) || !Finite(end) || start == end) return false;
    scene_->syncFresh();
    return scene_->raycast(start, end, static_cast<uint32_t>(layerMask), hit);
}

size_t PhysicsWorld::colliderCount() const {
    return scene_->size();
}
size_t PhysicsWorld::bodyCount() const {
    return bodies_->size();
}
size_t PhysicsWorld::candidatePairCount() const {
    return scene_->candidatePairCount();
}

}  // namespace engine
