/*
 * Adds a fading wave to a rest position read once at start. Shake only sets the strength and the
 * time left; the late update does all the moving.
 */
#include "presentation/camera_shake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/reflect.h"
#include "platform/services/services.h"

void CameraShake::Start() {
    rest_ = transform().localPosition();
}

void CameraShake::Shake(float strength) {
    if (engine::Services::haptics().IsMuted() || Duration <= 0.f) return;
    // A weaker hit during a shake keeps the stronger strength but restarts the full time: 0.1
    // arriving during 0.3 leaves 0.3.
    strength_ = std::max(remaining_ > 0.f ? strength_ : 0.f, strength);
    remaining_ = Duration;
}

void CameraShake::LateUpdate() {
    if (remaining_ <= 0.f) return;
    // Stopping at exactly 0 makes the last moving frame's amount 0, which puts the object back on
    // rest_.
    remaining_ = std::max(remaining_ - engine::Time::deltaTime(), 0.f);
    phase_ += engine::Time::deltaTime() * Frequency * 6.2831853f;
    const float amount = strength_ * remaining_ / Duration;
    // Two incommensurate waves, so the jolt does not simply swing back and forth.
    const glm::vec3 offset{std::sin(phase_), std::sin(phase_ * 1.618f + 1.f) * 0.7f, 0.f};
    transform().setLocalPosition(rest_ + offset * amount);
}

void CameraShake::Declare(engine::TypeBuilder<CameraShake>& type) {
    type.name("CameraShake").FIELD(Duration).FIELD(Frequency).METHOD(Shake);
}
