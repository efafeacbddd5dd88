#include "camera/follow_rotator_camera.h"

#include "camera/camera_orbit.h"
#include "platform/core/transform.h"
#include "platform/data/reflect.h"

void FollowRotatorCamera::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                       engine::Transform* pivot, float deltaTime) {
    if (target == nullptr) return;
    EasePivot(pivot, followSpeed, deltaTime);
    FollowPosition(camera, target->position(), followSpeed, deltaTime);
    OrbitCamera(camera, rotateSpeed, angleLerpSpeed, rotateOffset, deltaTime, offsetLerping, xValue);
    UpdateFOV(camera);
}

void FollowRotatorCamera::Declare(engine::TypeBuilder<FollowRotatorCamera>& type) {
    type.name("FollowRotatorCamera")
        .menu({"Utilities/Camera/Follow Rotator", "Follow Rotator", 0})
        .base<BaseCameraState>()
        .FIELD(followSpeed)
        .range(0.1, 5)
        .FIELD(rotateSpeed)
        .range(0, 50)
        .FIELD(angleLerpSpeed)
        .range(0, 50)
        .FIELD(rotateOffset);
}
