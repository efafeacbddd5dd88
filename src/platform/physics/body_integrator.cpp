#include "platform/physics/body_integrator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rigidbody_2d.h"

namespace engine {

namespace {

float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

// What a body of each kind takes from the world, and how its position moves.
struct Motion3D {
    static constexpr const char* kName = "Rigidbody";
    static glm::vec3 gravity(const Rigidbody& b, glm::vec3 world) {
        return b.useGravity ? world : glm::vec3(0.f);
    }
    static glm::vec3 limit(glm::vec3 v, float) { return v; }
    static glm::vec3 advance(glm::vec3 position, glm::vec3 move) { return position + move; }
    static glm::vec3& stored(Rigidbody& b) { return b.velocity_; }
};

struct Motion2D {
    static constexpr const char* kName = "Rigidbody2D";
    static constexpr float kMaxTranslation = 2.f;  // Units per step, as the 2D engine allows.
    static glm::vec2 gravity(const Rigidbody2D& b, glm::vec2 world) {
        return world * Finite(b.gravityScale, 1.f);
    }
    static glm::vec2 limit(glm::vec2 v, float dt) {
        const glm::vec2 move = v * dt;
        const float squared = glm::dot(move, move);
        if (squared <= kMaxTranslation * kMaxTranslation) return v;
        return v * (kMaxTranslation / std::sqrt(squared));
    }
    static glm::vec3 advance(glm::vec3 position, glm::vec2 move) {
        return {position.x + move.x, position.y + move.y, position.z};
    }
    static glm::vec2& stored(Rigidbody2D& b) { return b.velocity_; }
};

namespace {

template <class Body>
using MotionOf = std::conditional_t<std::is_same_v<Body, Rigidbody>, Motion3D, Motion2D>;

}  // namespace

template <class Body>
uint32_t BodyIntegrator<Body>::add(Body& body) {
    const uint32_t index = slots_.add();
    slots_[index].body = &body;
    return index;
}

template <class Body>
void BodyIntegrator<Body>::remove(uint32_t index) {
    if (index >= slots_.size() || slots_[index].body == nullptr) return;
    if (slots_[index].simulated) stopSimulating(slots_[index]);
    slots_.remove(index);
}

template <class Body>
bool BodyIntegrator<Body>::velocity(uint32_t index, Vector& out) const {
    if (index >= slots_.size() || !slots_[index].simulated) return false;
    out = slots_[index].velocity;
    return true;
}

template <class Body>
void BodyIntegrator<Body>::setVelocity(uint32_t index, Vector velocity) {
    if (index >= slots_.size() || !slots_[index].simulated) return;
    slots_[index].velocity = velocity;
}

template <class Body>
void BodyIntegrator<Body>::startSimulating(Slot& s) {
    s.velocity = MotionOf<Body>::stored(*s.body);
    s.pose = PoseTracker{};
    s.pose.refresh(s.body->transform());
    readPosition(s);
    s.simulated = true;
}

template <class Body>
void BodyIntegrator<Body>::stopSimulating(Slot& s) {
    MotionOf<Body>::stored(*s.body) = s.velocity;
    s.simulated = false;
}

template <class Body>
bool BodyIntegrator<Body>::readPosition(Slot& s) {
    const WorldPose& pose = s.pose.pose();
    if (!pose.finite()) {
        if (!s.warnedPose)
            Log::Error(std::string(MotionOf<Body>::kName) + " on \"" + s.body->gameObject().name() +
                       "\": its transform is not finite; left where it was");
        s.warnedPose = true;
        return false;
    }
    s.position = pose.position;
    return true;
}

template <class Body>
void BodyIntegrator<Body>::step(float dt) {
    using Motion = MotionOf<Body>;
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
        // Moved by a script, an animation or its parent since the last step: start from there.
        if (s.pose.refresh(s.body->transform()) && !readPosition(s)) continue;
        if (!s.pose.pose().finite()) continue;

        const Body& b = *s.body;
        const Vector g = Motion::gravity(b, gravity_);
        const float drag = std::max(Finite(b.drag, 0.f), 0.f);
        s.velocity = Motion::limit((s.velocity + g * dt) * (1.f / (1.f + drag * dt)), dt);
        const glm::vec3 position = Motion::advance(s.position, s.velocity * dt - g * (0.5f * dt * dt));
        if (position == s.position || !std::isfinite(position.x) || !std::isfinite(position.y) ||
            !std::isfinite(position.z))
            continue;
        s.position = position;
        Transform& t = s.body->transform();
        t.setPosition(position);
        s.pose.refresh(t);
    }
}

template class BodyIntegrator<Rigidbody>;
template class BodyIntegrator<Rigidbody2D>;

}  // namespace engine
