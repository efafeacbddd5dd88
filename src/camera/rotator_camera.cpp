#include "camera/rotator_camera.h"

#include "camera/camera_orbit.h"

void RotatorCamera::UpdateCamera(engine::Transform*, engine::Transform& camera, engine::Transform*,
                                 float deltaTime) {
    OrbitCamera(camera, rotateSpeed, angleLerpSpeed, rotateOffset, deltaTime, offsetLerping, xValue);
    UpdateFOV(camera);
}
