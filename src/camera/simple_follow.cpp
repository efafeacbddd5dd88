#include "camera/simple_follow.h"

#include "platform/core/math.h"
#include "platform/core/transform.h"

void SimpleFollow::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                engine::Transform* pivot, float deltaTime) {
    if (target == nullptr) return;
    EasePivot(pivot, followSpeed, deltaTime);
    FollowPosition(camera, target->position(), followSpeed, deltaTime);
    camera.setRotation(
        engine::math::Slerp(camera.rotation(), engine::math::Euler(lookOffset), lookSpeed * deltaTime));
    UpdateFOV(camera);
}
