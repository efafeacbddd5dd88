#include "camera/follow_camera.h"

#include "camera/utility_steering.h"
#include "platform/core/transform.h"

void FollowCamera::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                engine::Transform* pivot, float deltaTime) {
    if (target == nullptr) return;
    EasePivot(pivot, followSpeed, deltaTime);
    FollowPosition(camera, target->position(), followSpeed, deltaTime);
    Utility::LookAt(camera, *target, lookOffset, lookSpeed, Utility::Axis::Y);
    UpdateFOV(camera);
}
