#pragma once
// A short, light shake of the camera it sits on (an answer to a hit): `Shake(strength)` jolts the
// object's local position by up to `strength` world units, dying away over `Duration`. Put it on
// the camera object below a rig, so the rig's own moves are untouched. Nothing shakes while the
// player has muted vibration. The jolt follows a fixed pattern over time, so a run repeats.

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/data/declare.h"

class CameraShake : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<CameraShake>& type);

    float Duration = 0.25f;  // (s)
    float Frequency = 28.f;  // (jolts / s)

    void Shake(float strength);

    void Start() override;
    void LateUpdate() override;

    float remaining() const { return remaining_; }

private:
    glm::vec3 rest_{0.f};
    float strength_ = 0.f;
    float remaining_ = 0.f;
    float phase_ = 0.f;
};
