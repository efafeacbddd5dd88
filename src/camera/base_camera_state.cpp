#include "camera/base_camera_state.h"

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/reflect.h"
#include "platform/render/camera.h"

void BaseCameraState::UpdateFOV(engine::Transform& camera) {
    // A camera from an unloaded scene reads as absent, so a reload finds the new one.
    if (!cam) cam = camera.gameObject().GetComponentInChildren<engine::Camera>();
    engine::Camera* found = cam.get();
    if (found == nullptr) return;
    currentFOV = found->fieldOfView;
    const float goal = changeFOV ? targetFOV : deafultFOV;
    const float rate = changeFOV ? fOVChangeSpeed : defaultFOVChangeSpeed;
    currentFOV = engine::math::SmoothStepTowards(currentFOV, goal, rate * engine::Time::deltaTime());
    found->fieldOfView = currentFOV;
}

void BaseCameraState::EasePivot(engine::Transform* pivot, float followSpeed, float dt) const {
    if (pivot == nullptr) return;
    pivot->setLocalPosition(
        engine::math::SmoothStepTowards(pivot->localPosition(), posOffset, followSpeed * dt));
}

void BaseCameraState::FollowPosition(engine::Transform& rig, glm::vec3 goal, float followSpeed, float dt) {
    rig.setPosition(engine::math::SmoothStepTowards(rig.position(), goal, followSpeed * dt));
}

// A behaviour's working values (the cached camera, the last field of view, dir, offsetLerping,
// xValue) and the rig's active behaviour are run-time state, not authored.
void BaseCameraState::Declare(engine::TypeBuilder<BaseCameraState>& type) {
    type.name("BaseCameraState")
        .FIELD(deafultFOV)
        .FIELD(changeFOV)
        .FIELD(targetFOV)
        .FIELD(fOVChangeSpeed)
        .range(0.01, 5)
        .FIELD(defaultFOVChangeSpeed)
        .range(0.01, 5)
        .FIELD(posOffset)
        .FIELD(lookOffset);
}
