#include "camera/follow_rotator_camera.h"

#include "camera/camera_orbit.h"
#include "platform/core/transform.h"

void FollowRotatorCamera::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                       engine::Transform* pivot, float deltaTime) {
    if (target == nullptr) return;
    EasePivot(pivot, followSpeed, deltaTime);
    FollowPosition(camera, target->position(), followSpeed, deltaTime);
    OrbitCamera(camera, rotateSpeed, angleLerpSpeed, rotateOffset, deltaTime, offsetLerping, xValue);
    UpdateFOV(camera);
}
