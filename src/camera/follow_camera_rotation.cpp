#include "camera/follow_camera_rotation.h"

#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/data/reflect.h"

void FollowCameraRotation::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                        engine::Transform* pivot, float deltaTime) {
    if (target == nullptr) return;
    EasePivot(pivot, followSpeed, deltaTime);
    FollowPosition(camera, target->position(), followSpeed, deltaTime);
    camera.setRotation(engine::math::Slerp(camera.rotation(), target->rotation(), lookSpeed * deltaTime));
    UpdateFOV(camera);
}

void FollowCameraRotation::Declare(engine::TypeBuilder<FollowCameraRotation>& type) {
    type.name("FollowCameraRotation")
        .menu({"Utilities/Camera/Follow Camera Rotation", "Follow Rotation", 0})
        .base<BaseCameraState>()
        .FIELD(followSpeed)
        .range(0.1, 20)
        .FIELD(lookSpeed)
        .range(0.1, 30);
}
