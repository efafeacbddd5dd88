#include "camera/camera_orbit.h"

#include "camera/utility_steering.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"

void OrbitCamera(engine::Transform& rig, float rotateSpeed, float angleLerpSpeed, glm::vec3 rotateOffset,
                 float dt, glm::vec3& offsetLerping, float& xValue) {
    const float pitch = rig.localEulerAngles().x;
    xValue = engine::math::SmoothStepTowards(pitch, rotateOffset.x, angleLerpSpeed * dt);
    offsetLerping = {xValue, rotateOffset.y, rotateOffset.z};
    Utility::ObjectRotator(rig, rotateSpeed, Utility::Axis::Y, offsetLerping);
}
