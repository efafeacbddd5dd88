#include "camera/rotator_camera.h"

#include "camera/camera_orbit.h"
#include "platform/data/reflect.h"

void RotatorCamera::UpdateCamera(engine::Transform*, engine::Transform& camera, engine::Transform*,
                                 float deltaTime) {
    OrbitCamera(camera, rotateSpeed, angleLerpSpeed, rotateOffset, deltaTime, offsetLerping, xValue);
    UpdateFOV(camera);
}

void RotatorCamera::Declare(engine::TypeBuilder<RotatorCamera>& type) {
    type.name("RotatorCamera")
        .menu({"Utilities/Camera/Rotator", "Rotator", 0})
        .base<BaseCameraState>()
        .FIELD(rotateSpeed)
        .range(0, 50)
        .FIELD(angleLerpSpeed)
        .range(0, 50)
        .FIELD(rotateOffset);
}
