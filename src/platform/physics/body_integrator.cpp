#include "platform/physics/body_integrator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/prefetch.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rigidbody_2d.h"

namespace engine {

namespace {

float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

// What a body of each space takes from the world gravity, the most it moves in a step, and how
// its move changes its position.
glm::vec3 BodyGravity(const Rigidbody& b, glm::vec3 world) {
    return b.useGravity ? world : glm::vec3(0.f);
}
glm::vec2 BodyGravity(const Rigidbody2D& b, glm::vec2 world) {
    return world * Finite(b.gravityScale, 1.f);
}
glm::vec3 Limit(glm::vec3 v, float) {
    return v;
}
glm::vec2 Limit(glm::vec2 v, float dt) {
    constexpr float kMaxTranslation = 2.f;  // Units per step, as the 2D engine allows.
    const glm::vec2 move = v * dt;
    const float squared = glm::dot(move, move);
    if (squared <= kMaxTranslation * kMaxTranslation) return v;
    return v * (kMaxTranslation / std::sqrt(squared));
}
glm::vec3 Advance(glm::vec3 position, glm::vec3 move) {
    return position + move;
}
glm::vec3 Advance(glm::vec3 position, glm::vec2 move) {
    return {position.x + move.x, position.y + move.y, position.z};
}

}  // namespace

template <class Space>
uint32_t BodyIntegrator<Space>::add(Body& body) {
    const uint32_t index = slots_.add();
    slots_[index].body = &body;
    return index;
}

template <class Space>
void BodyIntegrator<Space>::remove(uint32_t index) {
    if (index >= slots_.size() || slots_[index].body == nullptr) return;
    if (slots_[index].simulated) stopSimulating(slots_[index]);
    slots_.remove(index);
}

template <class Space>
bool BodyIntegrator<Space>::velocity(uint32_t index, Vector& out) const {
    if (index >= slots_.size() || !slots_[index].simulated) return false;
    out = slots_[index].velocity;
    return true;
}

template <class Space>
void BodyIntegrator<Space>::setVelocity(uint32_t index, Vector velocity) {
    if (index >= slots_.size() || !slots_[index].simulated) return;
    slots_[index].velocity = velocity;
}

template <class Space>
void BodyIntegrator<Space>::startSimulating(Slot& s) {
    s.velocity = s.body->velocity_;
    s.pose = PoseTracker{};
    s.pose.refresh(s.body->transform());
    readPosition(s);
    s.simulated = true;
}

template <class Space>
void BodyIntegrator<Space>::stopSimulating(Slot& s) {
    s.body->velocity_ = s.velocity;
    s.simulated = false;
}

template <class Space>
bool BodyIntegrator<Space>::readPosition(Slot& s) {
    const WorldPose& pose = s.pose.pose();
    if (!pose.finite()) {
        if (!s.warnedPose)
            Log::Error(std::string(Space::kBodyName) + " on \"" + s.body->gameObject().name() +
                       "\": its transform is not finite; left where it was");
        s.warnedPose = true;
        return false;
    }
    s.position = pose.position;
    return true;
}

template <class Space>
void BodyIntegrator<Space>::step(float dt) {
    const auto n = static_cast<uint32_t>(slots_.size());
    for (uint32_t i = 0; i < n; ++i) {
        if (i + kPrefetchAhead < n && slots_[i + kPrefetchAhead].body != nullptr)
            PrefetchForRead(slots_[i + kPrefetchAhead].body);
        Slot& s = slots_[i];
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
        const Vector g = BodyGravity(b, gravity_);
        const float drag = std::max(Finite(b.drag, 0.f), 0.f);
        s.velocity = Limit((s.velocity + g * dt) * (1.f / (1.f + drag * dt)), dt);
        const glm::vec3 position = Advance(s.position, s.velocity * dt - g * (0.5f * dt * dt));
        if (position == s.position || !std::isfinite(position.x) || !std::isfinite(position.y) ||
            !std::isfinite(position.z))
            continue;
        s.position = position;
        Transform& t = s.body->transform();
        t.setPosition(position);
        s.pose.refresh(t);
    }
}

template class BodyIntegrator<Space3D>;
template class BodyIntegrator<Space2D>;

}  // namespace engine
