#include "platform/physics/physics_core.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/body_integrator.h"
#include "platform/physics/collision_scene.h"
#include "platform/physics/component_sweep.h"
#include "platform/physics/contact_scene_2d.h"
#include "platform/physics/physics_2d_world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/trigger_delivery.h"

namespace engine {

namespace {

TriggerCallbacks<Collider> CallbacksOf(Space3D) {
    return {&Script::OnTriggerEnter, &Script::OnTriggerStay, &Script::OnTriggerExit};
}
TriggerCallbacks<Collider2D> CallbacksOf(Space2D) {
    return {&Script::OnTriggerEnter2D, &Script::OnTriggerStay2D, &Script::OnTriggerExit2D};
}

}  // namespace

template <class Space>
PhysicsCore<Space>::PhysicsCore(World& world, std::unique_ptr<Scene> scene, size_t reservedPairs,
                                size_t reservedEvents)
    : world_(world), scene_(std::move(scene)), bodies_(std::make_unique<BodyIntegrator<Space>>()) {
    gravity_[1] = -9.81f;
    tracker_.reserve(reservedPairs);
    events_.reserve(reservedEvents);
    bodies_->setGravity(gravity_);
    world_.addSystem(this);
    AddEnabledComponents<ColliderType, BodyType>(world_, *this);
}

template <class Space>
PhysicsCore<Space>::~PhysicsCore() {
    world_.removeSystem(this);
    RemoveAllComponents<ColliderType, BodyType>(world_, *this);
}

template <class Space>
typename Space::World* PhysicsCore<Space>::in(World& world) {
    // The core joined its world under its own type (World::addSystem), so this is no search.
    return static_cast<typename Space::World*>(world.system<PhysicsCore<Space>>());
}

template <class Space>
typename Space::World* PhysicsCore<Space>::current() {
    World* world = World::currentOrNull();
    return world != nullptr ? in(*world) : nullptr;
}

template <class Space>
void PhysicsCore<Space>::add(ColliderType& collider) {
    if (collider.world_ != nullptr) return;
    collider.slot_ = scene_->add(collider, nextSerial_++);
    collider.world_ = this;
}

template <class Space>
void PhysicsCore<Space>::remove(ColliderBase<Space>& collider) {
    if (collider.world_ != this) return;
    scene_->remove(collider.slot_);
    collider.world_ = nullptr;
}

template <class Space>
void PhysicsCore<Space>::add(BodyType& body) {
    if (body.world_ != nullptr) return;
    body.slot_ = bodies_->add(body);
    body.world_ = this;
}

template <class Space>
void PhysicsCore<Space>::remove(BodyBase<Space>& body) {
    if (body.world_ != this) return;
    bodies_->remove(body.slot_, body.velocity_);
    body.world_ = nullptr;
}

template <class Space>
bool PhysicsCore<Space>::bodyVelocity(const BodyBase<Space>& body, Vector& out) const {
    return body.world_ == this && bodies_->velocity(body.slot_, out);
}

template <class Space>
void PhysicsCore<Space>::setBodyVelocity(BodyBase<Space>& body, Vector velocity) {
    if (body.world_ == this) bodies_->setVelocity(body.slot_, velocity);
}

template <class Space>
void PhysicsCore<Space>::setGravity(Vector gravity) {
    if (!Finite(gravity)) {
        Log::Error(std::string(Space::kGravityName) + " must be finite; kept the old one");
        return;
    }
    gravity_ = gravity;
    bodies_->setGravity(gravity);
}

template <class Space>
const LayerMatrix& PhysicsCore<Space>::layers() const {
    return scene_->layers();
}

template <class Space>
void PhysicsCore<Space>::setLayerCollision(int layerA, int layerB, bool collide) {
    if (!scene_->layers().set(layerA, layerB, collide)) {
        Log::Error(std::string(Space::kLayerName) + ": layers must be 0 to 31, got " +
                   std::to_string(layerA) + " and " + std::to_string(layerB));
        return;
    }
    scene_->invalidateFilters();
}

template <class Space>
void PhysicsCore<Space>::setLayerMatrix(const std::array<uint32_t, LayerMatrix::kLayerCount>& rows) {
    scene_->layers().setRows(rows);
    scene_->invalidateFilters();
}

template <class Space>
size_t PhysicsCore<Space>::colliderCount() const {
    return scene_->size();
}

template <class Space>
size_t PhysicsCore<Space>::bodyCount() const {
    return bodies_->size();
}

template <class Space>
void PhysicsCore<Space>::onFixedStep(float dt) {
    bodies_->step(dt);
    scene_->syncTransforms();
    scene_->findContacts(dt, tracker_);
    events_.clear();
    tracker_.finishStep(events_);
    const auto resolve = [this](ColliderHandle h) { return scene_->find(h); };
    DeliverTriggerEvents(events_, resolve, CallbacksOf(Space{}));
}

template <class Space>
ColliderBase<Space>::~ColliderBase() {
    // OnDisable normally unregisters first; this covers a collider deleted without it.
    if (world_ != nullptr) world_->remove(*this);
}

template <class Space>
void ColliderBase<Space>::OnEnable() {
    if (auto* world = PhysicsCore<Space>::in(this->world()))
        world->add(static_cast<typename Space::ColliderType&>(*this));
}

template <class Space>
void ColliderBase<Space>::OnDisable() {
    if (world_ != nullptr) world_->remove(*this);
}

template <class Space>
typename Space::BodyType* ColliderBase<Space>::attachedRigidbody() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->parent())
        if (auto* body = t->gameObject().template GetComponent<typename Space::BodyType>())
            return body->enabled() ? body : nullptr;
    return nullptr;
}

template <class Space>
BodyBase<Space>::~BodyBase() {
    if (world_ != nullptr) world_->remove(*this);
}

template <class Space>
void BodyBase<Space>::OnEnable() {
    if (auto* world = PhysicsCore<Space>::in(this->world()))
        world->add(static_cast<typename Space::BodyType&>(*this));
}

template <class Space>
void BodyBase<Space>::OnDisable() {
    if (world_ != nullptr) world_->remove(*this);
}

template <class Space>
typename Space::Vector BodyBase<Space>::velocity() const {
    Vector v = velocity_;
    if (world_ != nullptr) world_->bodyVelocity(*this, v);
    return v;
}

template <class Space>
void BodyBase<Space>::setVelocity(Vector velocity) {
    if (!Finite(velocity)) {
        Log::Error(std::string(Space::kBodyName) + " on \"" + gameObject().name() +
                   "\": velocity must be finite; kept the old one");
        return;
    }
    velocity_ = velocity;
    if (world_ != nullptr) world_->setBodyVelocity(*this, velocity);
}

template class PhysicsCore<Space3D>;
template class PhysicsCore<Space2D>;
template class ColliderBase<Space3D>;
template class ColliderBase<Space2D>;
template class BodyBase<Space3D>;
template class BodyBase<Space2D>;

}  // namespace engine
