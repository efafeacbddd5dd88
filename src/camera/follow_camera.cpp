#include "camera/follow_camera.h"

#include "camera/utility_steering.h"
#include "platform/core/transform.h"
#include "platform/data/reflect.h"

void FollowCamera::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                engine::Transform* pivot, float deltaTime) {
    if (target == nullptr) return;
    EasePivot(pivot, followSpeed, deltaTime);
    FollowPosition(camera, target->position(), followSpeed, deltaTime);
    Utility::LookAt(camera, *target, lookOffset, lookSpeed, Utility::Axis::Y);
    UpdateFOV(camera);
}

void FollowCamera::Declare(engine::TypeBuilder<FollowCamera>& type) {
    type.name("FollowCamera")
        .menu({"Utilities/Camera/Follow", "Follow", 0})
        .base<BaseCameraState>()
        .FIELD(followSpeed)
        .range(0.1, 5)
        .FIELD(lookSpeed)
        .range(0.1, 30);
}
