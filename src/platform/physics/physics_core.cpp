#include "platform/physics/physics_core.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/body_integrator.h"
#include "platform/physics/collision_scene.h"
#include "platform/physics/component_sweep.h"
#include "platform/physics/contact_room.h"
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
    if (collider.physics_.world != nullptr) return;
    collider.physics_.slot = scene_->add(collider, nextSerial_++);
    collider.physics_.world = this;
    makeContactRoom();
}

template <class Space>
void PhysicsCore<Space>::makeContactRoom() {
    const size_t pairs = kTouchingPairsPerCollider * scene_->size();
    if (pairs <= tracker_.capacity()) return;
    const size_t room = GrownRoom(tracker_.capacity(), pairs);
    tracker_.reserve(room);
    events_.reserve(2 * room);  // A step's events: the pairs touching before it and after it.
}

template <class Space>
void PhysicsCore<Space>::remove(ColliderType& collider) {
    if (collider.physics_.world != this) return;
    scene_->remove(collider.physics_.slot);
    collider.physics_.world = nullptr;
}

template <class Space>
void PhysicsCore<Space>::add(BodyType& body) {
    if (body.physics_.world != nullptr) return;
    body.physics_.slot = bodies_->add(body);
    body.physics_.world = this;
}

template <class Space>
void PhysicsCore<Space>::remove(BodyType& body) {
    if (body.physics_.world != this) return;
    bodies_->remove(body.physics_.slot);
    body.physics_.world = nullptr;
}

template <class Space>
bool PhysicsCore<Space>::bodyVelocity(const BodyType& body, Vector& out) const {
    return body.physics_.world == this && bodies_->velocity(body.physics_.slot, out);
}

template <class Space>
void PhysicsCore<Space>::setBodyVelocity(BodyType& body, Vector velocity) {
    if (body.physics_.world == this) bodies_->setVelocity(body.physics_.slot, velocity);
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
    scene_->syncTransforms(world_.layerChanges());
    scene_->findContacts(dt, tracker_);
    events_.clear();
    tracker_.finishStep(events_);
    const auto resolve = [this](ColliderHandle h) { return scene_->find(h); };
    DeliverTriggerEvents(events_, resolve, CallbacksOf(Space{}));
}

template <class Space>
void PhysicsMembership<Space>::join(ColliderType& collider) {
    if (auto* world = PhysicsCore<Space>::in(collider.world())) world->add(collider);
}

template <class Space>
void PhysicsMembership<Space>::join(BodyType& body) {
    if (auto* world = PhysicsCore<Space>::in(body.world())) world->add(body);
}

template <class Space>
void PhysicsMembership<Space>::leave(ColliderType& collider) {
    if (collider.physics_.world != nullptr) collider.physics_.world->remove(collider);
}

template <class Space>
void PhysicsMembership<Space>::leave(BodyType& body) {
    if (body.physics_.world != nullptr) body.physics_.world->remove(body);
}

template <class Space>
typename Space::BodyType* PhysicsMembership<Space>::attachedBody(const ColliderType& collider) {
    for (const Transform* t = &collider.transform(); t != nullptr; t = t->parent())
        if (BodyType* body = t->gameObject().template GetComponent<BodyType>())
            return body->enabled() ? body : nullptr;
    return nullptr;
}

template <class Space>
typename Space::Vector PhysicsMembership<Space>::velocity(const BodyType& body) {
    Vector v = body.velocity_;
    if (body.physics_.world != nullptr) body.physics_.world->bodyVelocity(body, v);
    return v;
}

template <class Space>
void PhysicsMembership<Space>::setVelocity(BodyType& body, Vector velocity) {
    if (!Finite(velocity)) {
        Log::Error(std::string(Space::kBodyName) + " on \"" + body.gameObject().name() +
                   "\": velocity must be finite; kept the old one");
        return;
    }
    body.velocity_ = velocity;
    if (body.physics_.world != nullptr) body.physics_.world->setBodyVelocity(body, velocity);
}

template class PhysicsCore<Space3D>;
template class PhysicsCore<Space2D>;
template struct PhysicsMembership<Space3D>;
template struct PhysicsMembership<Space2D>;

}  // namespace engine
