#include "camera/camera_orbit.h"

#include "camera/utility_steering.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"

void OrbitCamera(engine::Transform& rig, float rotateSpeed, float angleLerpSpeed, glm::vec3 rotateOffset,
                 float dt, glm::vec3& offsetLerping, float& xValue) {
    // The engine reads the pitch back in [0, 360), so a rig tipped up by 14 degrees reads 346.
    // Blending that number toward a goal of 15 would tip the rig up through the vertical and
    // swing the camera under the ground; the blend runs on the signed angle along the shorter
    // arc instead, so it eases to the goal from either side.
    const float pitch = engine::math::DeltaAngle(0.f, rig.localEulerAngles().x);
    xValue = engine::math::LerpAngle(pitch, rotateOffset.x, angleLerpSpeed * dt);
    offsetLerping = {xValue, rotateOffset.y, rotateOffset.z};
    Utility::ObjectRotator(rig, rotateSpeed, Utility::Axis::Y, offsetLerping);
}
