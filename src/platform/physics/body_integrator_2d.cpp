#include "platform/physics/body_integrator_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody_2d.h"

namespace engine {

namespace {
constexpr float kMinMass = 1e-7f;

float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}
}  // namespace

struct Body2DIntegrator::Box2D {
    b2World world{b2Vec2(0.f, -9.81f)};
};

Body2DIntegrator::Body2DIntegrator() : box2d_(std::make_unique<Box2D>()) {}

Body2DIntegrator::~Body2DIntegrator() = default;  // The Box2D world frees its bodies.

uint32_t Body2DIntegrator::add(Rigidbody2D& body) {
    const uint32_t index = slots_.add();
    slots_[index].body = &body;
    return index;
}

void Body2DIntegrator::remove(uint32_t index) {
    if (index >= slots_.size() || slots_[index].body == nullptr) return;
    if (slots_[index].simulated != nullptr) stopSimulating(slots_[index]);
    slots_.remove(index);
}

void Body2DIntegrator::setGravity(glm::vec2 gravity) {
    box2d_->world.SetGravity(b2Vec2(gravity.x, gravity.y));
}

bool Body2DIntegrator::velocity(uint32_t index, glm::vec2& out) const {
    if (index >= slots_.size() || slots_[index].simulated == nullptr) return false;
    const b2Vec2 v = slots_[index].simulated->GetLinearVelocity();
    out = {v.x, v.y};
    return true;
}

void Body2DIntegrator::setVelocity(uint32_t index, glm::vec2 velocity) {
    if (index >= slots_.size() || slots_[index].simulated == nullptr) return;
    slots_[index].simulated->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

void Body2DIntegrator::startSimulating(Slot& s) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.allowSleep = false;
    def.fixedRotation = true;
    s.simulated = box2d_->world.CreateBody(&def);
    s.simulated->SetLinearVelocity(b2Vec2(s.body->velocity_.x, s.body->velocity_.y));
    s.mass = 0.f;
    s.pose = PoseTracker{};
    s.pose.refresh(s.body->transform());
    teleport(s);
    ++simulatedCount_;
}

void Body2DIntegrator::stopSimulating(Slot& s) {
    const b2Vec2 v = s.simulated->GetLinearVelocity();
    s.body->velocity_ = {v.x, v.y};
    box2d_->world.DestroyBody(s.simulated);
    s.simulated = nullptr;
    --simulatedCount_;
}

void Body2DIntegrator::teleport(Slot& s) {
    const WorldPose& pose = s.pose.pose();
    if (!pose.finite()) {
        if (!s.warnedPose)
            Log::Error("Rigidbody2D on \"" + s.body->gameObject().name() +
                       "\": its transform is not finite; left where it was");
        s.warnedPose = true;
        return;
    }
    s.simulated->SetTransform(b2Vec2(pose.position.x, pose.position.y), 0.f);
}

void Body2DIntegrator::step(float dt) {
    for (Slot& s : slots_) {
        if (s.body == nullptr) continue;
        const bool simulate = !s.body->isKinematic;
        if (simulate != (s.simulated != nullptr)) {
            if (simulate)
                startSimulating(s);
            else
                stopSimulating(s);
        }
        if (s.simulated == nullptr) continue;
        const Rigidbody2D& b = *s.body;
        const float mass = std::max(Finite(b.mass, 1.f), kMinMass);
        if (mass != s.mass) {
            s.mass = mass;
            b2MassData data;
            data.mass = mass;
            data.center.SetZero();
            data.I = 0.f;
            s.simulated->SetMassData(&data);
        }
        s.simulated->SetGravityScale(Finite(b.gravityScale, 1.f));
        s.simulated->SetLinearDamping(std::max(Finite(b.drag, 0.f), 0.f));
        if (s.pose.refresh(s.body->transform())) teleport(s);
    }
    if (simulatedCount_ == 0) return;

    box2d_->world.Step(dt, 1, 1);

    // Box2D moves a body by its new velocity, x += (v + g dt) dt: g dt² / 2 past the parabola
    // at every step. Taking that back gives the exact step for constant gravity, as in 3D.
    const b2Vec2 g = box2d_->world.GetGravity();
    for (Slot& s : slots_) {
        if (s.simulated == nullptr) continue;
        const float overshoot = 0.5f * s.simulated->GetGravityScale() * (dt * dt);
        if (overshoot != 0.f) s.simulated->SetTransform(s.simulated->GetPosition() - overshoot * g, 0.f);
        const b2Vec2 p = s.simulated->GetPosition();
        glm::vec3 position = s.pose.pose().position;
        if (p.x == position.x && p.y == position.y) continue;
        position.x = p.x;
        position.y = p.y;
        Transform& t = s.body->transform();
        t.setPosition(position);
        s.pose.refresh(t);
    }
}

}  // namespace engine
