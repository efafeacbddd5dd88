#include "camera/smooth_camera_rotate.h"

#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/reflect.h"

void SmoothCameraRotate::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                      engine::Transform*, float) {
    if (target == nullptr) return;
    namespace math = engine::math;
    const float step = engine::Time::deltaTime();
    const glm::vec3 at = target->position();
    const float angle =
        math::LerpAngle(camera.eulerAngles().y, target->eulerAngles().y, rotationDamping * step);
    const float y = math::SmoothStepTowards(camera.position().y, at.y + height, heightDamping * step);
    glm::vec3 place = at - math::Euler(0.f, angle, 0.f) * math::kForward * distance;
    place.y = y;
    camera.setPosition(place);
    camera.LookAt(at);
}

void SmoothCameraRotate::Declare(engine::TypeBuilder<SmoothCameraRotate>& type) {
    type.name("SmoothCameraRotate")
        .menu({"Utilities/Camera/Smooth Camera Rotation", "Smooth Camera Rotate", 0})
        .base<BaseCameraState>()
        .FIELD(distance)
        .FIELD(height)
        .FIELD(heightDamping)
        .FIELD(rotationDamping);
}
