#include "camera/simple_follow.h"

#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/data/reflect.h"

void SimpleFollow::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                engine::Transform* pivot, float deltaTime) {
    if (target == nullptr) return;
    EasePivot(pivot, followSpeed, deltaTime);
    FollowPosition(camera, target->position(), followSpeed, deltaTime);
    camera.setRotation(
        engine::math::Slerp(camera.rotation(), engine::math::Euler(lookOffset), lookSpeed * deltaTime));
    UpdateFOV(camera);
}

void SimpleFollow::Declare(engine::TypeBuilder<SimpleFollow>& type) {
    type.name("SimpleFollow")
        .menu({"Utilities/Camera/Simple Follow", "Simple Follow", 0})
        .base<BaseCameraState>()
        .FIELD(followSpeed)
        .range(0.1, 5)
        .FIELD(lookSpeed)
        .range(0.1, 30);
}
