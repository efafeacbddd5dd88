#include "camera/follow_camera_rotation.h"

#include "platform/core/math.h"
#include "platform/core/transform.h"

void FollowCameraRotation::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                        engine::Transform* pivot, float deltaTime) {
    if (target == nullptr) return;
    EasePivot(pivot, followSpeed, deltaTime);
    FollowPosition(camera, target->position(), followSpeed, deltaTime);
    camera.setRotation(engine::math::Slerp(camera.rotation(), target->rotation(), lookSpeed * deltaTime));
    UpdateFOV(camera);
}
