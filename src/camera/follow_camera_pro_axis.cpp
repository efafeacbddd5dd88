#include "camera/follow_camera_pro_axis.h"

#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/data/reflect.h"

void FollowCameraProAxis::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                       engine::Transform* pivot, float deltaTime) {
    if (target == nullptr) return;
    EasePivot(pivot, followSpeed, deltaTime);
    const glm::vec3 to = target->position();
    glm::vec3 goal = camera.position();
    const int mask = static_cast<int>(_axis);
    for (int i = 0; i < 3; ++i)
        if (mask & (1 << i)) goal[i] = to[i];
    FollowPosition(camera, goal, followSpeed, deltaTime);
    camera.setRotation(
        engine::math::Slerp(camera.rotation(), engine::math::Euler(lookOffset), lookSpeed * deltaTime));
    UpdateFOV(camera);
}

void FollowCameraProAxis::Declare(engine::TypeBuilder<FollowCameraProAxis>& type) {
    type.name("FollowCameraProAxis")
        .menu({"Utilities/Camera/Follow Camera Pro Axis", "Follow Camera Pro Axis", 0})
        .base<BaseCameraState>()
        .FIELD(_axis)
        .FIELD(followSpeed)
        .range(0.1, 5)
        .FIELD(lookSpeed)
        .range(0.1, 30);
}
