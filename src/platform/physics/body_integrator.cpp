#include "platform/physics/body_integrator.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/rigidbody.h"

namespace engine {

namespace {
constexpr float kMinMass = 1e-7f;
}  // namespace

struct BodyIntegrator::Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bodies need a shape to live in a Bullet world; this one has no extent and joins no pairs.
    btEmptyShape noShape;
};

BodyIntegrator::Slot::Slot() = default;
BodyIntegrator::Slot::Slot(Slot&&) noexcept = default;
BodyIntegrator::Slot& BodyIntegrator::Slot::operator=(Slot&&) noexcept = default;
BodyIntegrator::Slot::~Slot() = default;

BodyIntegrator::BodyIntegrator() : bt_(std::make_unique<Bullet>()) {
    bt_->world.setGravity(ToBullet(gravity_));
}

BodyIntegrator::~BodyIntegrator() {
    for (Slot& s : slots_)
        if (s.simulated) bt_->world.removeRigidBody(s.rigid.get());
}

uint32_t BodyIntegrator::add(Rigidbody& body) {
    const uint32_t index = slots_.add();
    slots_[index].body = &body;
    return index;
}

void BodyIntegrator::remove(uint32_t index) {
    if (index >= slots_.size() || slots_[index].body == nullptr) return;
    Slot& s = slots_[index];
    if (s.simulated) stopSimulating(s);
    slots_.remove(index);
}

void BodyIntegrator::setGravity(glm::vec3 gravity) {
    gravity_ = gravity;
    for (Slot& s : slots_)
        if (s.simulated && s.useGravity) s.rigid->setGravity(ToBullet(gravity));
}

bool BodyIntegrator::velocity(uint32_t index, glm::vec3& out) const {
    if (index >= slots_.size() || !slots_[index].simulated) return false;
    out = ToGlm(slots_[index].rigid->getLinearVelocity());
    return true;
}

void BodyIntegrator::setVelocity(uint32_t index, glm::vec3 velocity) {
    if (index >= slots_.size() || !slots_[index].simulated) return;
    slots_[index].rigid->setLinearVelocity(ToBullet(velocity));
}

void BodyIntegrator::startSimulating(Slot& s) {
    if (!s.rigid) {
        btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &bt_->noShape, btVector3(0, 0, 0));
        s.rigid = std::make_unique<btRigidBody>(info);
        s.rigid->setActivationState(DISABLE_DEACTIVATION);
        // Gravity is set per body: world gravity for bodies that use it, none for the others.
        s.rigid->setFlags(s.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    s.pose = PoseTracker{};
    s.pose.refresh(s.body->transform());
    teleport(s);
    s.rigid->setLinearVelocity(ToBullet(s.body->velocity_));
    s.rigid->setAngularVelocity(btVector3(0, 0, 0));
    // No contact partners: group and mask 0 keep the body out of every pair.
    bt_->world.addRigidBody(s.rigid.get(), 0, 0);
    s.simulated = true;
    s.drag = -1.f;  // Forces the properties to be applied.
    ++simulatedCount_;
}

void BodyIntegrator::stopSimulating(Slot& s) {
    s.body->velocity_ = ToGlm(s.rigid->getLinearVelocity());
    bt_->world.removeRigidBody(s.rigid.get());
    s.simulated = false;
    --simulatedCount_;
}

void BodyIntegrator::applyProperties(Slot& s, float dt) {
    const Rigidbody& b = *s.body;
    const float mass = std::max(std::isfinite(b.mass) ? b.mass : 1.f, kMinMass);
    const bool massChanged = mass != s.mass;
    if (massChanged) {
        s.mass = mass;
        s.rigid->setMassProps(mass, btVector3(0, 0, 0));
    }
    if (massChanged || b.useGravity != s.useGravity) {
        // The body keeps gravity as a force, so it is set again when the mass changes.
        s.useGravity = b.useGravity;
        s.rigid->setGravity(s.useGravity ? ToBullet(gravity_) : btVector3(0, 0, 0));
    }
    if (b.drag != s.drag || dt != s.dampingStep) {
        // Bullet scales the velocity by (1 - d)^dt each step; this d gives the 1 / (1 + drag * dt)
        // of the component's contract.
        s.drag = b.drag;
        s.dampingStep = dt;
        const float drag = std::isfinite(b.drag) ? std::max(b.drag, 0.f) : 0.f;
        const float perStep = 1.f / (1.f + drag * dt);
        const float damping = dt > 0.f ? 1.f - std::pow(perStep, 1.f / dt) : 0.f;
        s.rigid->setDamping(std::clamp(damping, 0.f, 1.f), 0.f);
    }
}

void BodyIntegrator::teleport(Slot& s) {
    const WorldPose& pose = s.pose.pose();
    if (!pose.finite()) {
        if (!s.warnedPose)
            Log::Error("Rigidbody on \"" + s.body->gameObject().name() +
                       "\": its transform is not finite; left where it was");
        s.warnedPose = true;
        return;
    }
    btTransform placed;
    placed.setOrigin(ToBullet(pose.position));
    placed.setRotation(ToBullet(pose.rotation));
    s.rigid->setWorldTransform(placed);
    s.rigid->setInterpolationWorldTransform(placed);
}

void BodyIntegrator::step(float dt) {
    for (Slot& s : slots_) {
        if (s.body == nullptr) continue;
        const bool simulate = !s.body->isKinematic;
        if (simulate != s.simulated) {
            if (simulate)
                startSimulating(s);
            else
                stopSimulating(s);
        }
        if (!s.simulated) continue;
        applyProperties(s, dt);
        // Moved by a script, an animation or its parent since the last step.
        if (s.pose.refresh(s.body->transform())) teleport(s);
    }
    if (simulatedCount_ == 0) return;

    bt_->world.stepSimulation(dt, 0);

    // Bullet moves a body by its new velocity, x += (v + g dt) dt, which lands g dt² / 2 below
    // the parabola at every step under gravity (0.18 units over a one-second throw at g = -18,
    // dt = 0.02). Taking that back gives x += v dt + g dt² / 2, the exact step for constant
    // gravity, so a body launched along a computed arc stays on it.
    const btVector3 overshoot = ToBullet(0.5f * gravity_ * (dt * dt));
    for (Slot& s : slots_) {
        if (!s.simulated) continue;
        btTransform& placed = s.rigid->getWorldTransform();
        if (s.useGravity) placed.setOrigin(placed.getOrigin() - overshoot);
        const glm::vec3 position = ToGlm(placed.getOrigin());
        if (position == s.pose.pose().position || !std::isfinite(position.x) || !std::isfinite(position.y) ||
            !std::isfinite(position.z))
            continue;
        Transform& t = s.body->transform();
        t.setPosition(position);
        s.pose.refresh(t);
    }
}

}  // namespace engine
