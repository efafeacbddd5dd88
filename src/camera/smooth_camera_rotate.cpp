#include "camera/smooth_camera_rotate.h"

#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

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
