#include "camera/follow_camera_pro.h"

#include "camera/utility_steering.h"
#include "platform/core/transform.h"
#include "platform/data/reflect.h"

void FollowCameraPro::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                   engine::Transform* pivot, float deltaTime) {
    if (target == nullptr) return;
    EasePivot(pivot, followSpeed, deltaTime);
    const glm::vec3 d = target->position() - camera.position();
    const float length = glm::length(d);
    dir = length > 0.00001f ? d / length : glm::vec3(0.f);
    FollowPosition(camera, target->position() - dir, followSpeed, deltaTime);
    Utility::FollowRotation(camera, *target, lookOffset, lookSpeed);
    UpdateFOV(camera);
}

void FollowCameraPro::Declare(engine::TypeBuilder<FollowCameraPro>& type) {
    type.name("FollowCameraPro")
        .menu({"Utilities/Camera/Follow Pro", "Follow Pro", 0})
        .base<BaseCameraState>()
        .FIELD(followSpeed)
        .range(0.1, 5)
        .FIELD(lookSpeed)
        .range(0.1, 30);
}
