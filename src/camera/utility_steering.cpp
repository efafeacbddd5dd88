#include "camera/utility_steering.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"

namespace Utility {

namespace {

using engine::math::kEpsilon;

bool IsAxis(Axis axis) {
    return axis == Axis::X || axis == Axis::Y || axis == Axis::Z;
}

// `d` with the component of `axis` set to 0; any other axis value leaves it whole.
glm::vec3 Flatten(glm::vec3 d, Axis axis) {
    if (IsAxis(axis)) d[static_cast<int>(axis)] = 0.f;
    return d;
}

bool IsZeroDirection(glm::vec3 d) {
    return glm::dot(d, d) < kEpsilon * kEpsilon;
}

void TurnToward(engine::Transform& trans, const glm::quat& goal, float speed) {
    trans.setRotation(engine::math::Slerp(trans.rotation(), goal, engine::Time::deltaTime() * speed));
}

// The local Euler angle of `axis` advanced by step x speed degrees, as the C remainder by 360.
float SpunAngle(const engine::Transform& trans, float speed, Axis axis) {
    const float angle = trans.localEulerAngles()[static_cast<int>(axis)];
    return std::fmod(angle + engine::Time::deltaTime() * speed, 360.f);
}

}  // namespace

void LookAt(engine::Transform& trans, const engine::Transform& target, glm::vec3 offset, float speed,
            Axis axis) {
    const glm::vec3 d = Flatten(target.position() - trans.position(), axis);
    if (IsZeroDirection(d)) return;
    TurnToward(trans, engine::math::LookRotation(d) * engine::math::Euler(offset), speed);
}

void LookAt(engine::Transform& trans, glm::vec3 target, float speed, Axis axis) {
    const glm::vec3 d = Flatten(target - trans.position(), axis);
    // A zero direction has no look rotation; turning toward identity instead would be a jump.
    if (d == glm::vec3(0.f)) return;
    TurnToward(trans, engine::math::LookRotation(d), speed);
}

void LookAt(engine::Transform& trans, glm::quat target, float speed) {
    TurnToward(trans, target, speed);
}

void FollowRotation(engine::Transform& trans, const engine::Transform& target, glm::vec3 offset,
                    float speed) {
    TurnToward(trans, target.rotation() * engine::math::Euler(offset), speed);
}

void ObjectRotator(engine::Transform& trans, float speed, Axis axis) {
    if (!IsAxis(axis)) return;
    glm::vec3 e = trans.localEulerAngles();
    e[static_cast<int>(axis)] = SpunAngle(trans, speed, axis);
    trans.setLocalEulerAngles(e);
}

void ObjectRotator(engine::Transform& trans, float speed, Axis axis, glm::vec3 offset) {
    if (!IsAxis(axis)) return;
    const float spun = SpunAngle(trans, speed, axis);
    glm::vec3 e = offset;
    switch (axis) {
        case Axis::X:
            e.x += spun;
            break;
        case Axis::Y:
            e.y += spun;
            break;
        case Axis::Z:
            e.z = spun;
            break;
    }
    trans.setLocalEulerAngles(e);
}

void FollowAnchoredPosition(engine::RectTransform& edgeRect, float fillAmount,
                            const engine::RectTransform& fillAmountImage, float endMargin, Axis axis) {
    const engine::UiRect bar = fillAmountImage.rect();
    const glm::vec3 at = edgeRect.localPosition();
    switch (axis) {
        case Axis::X:
            edgeRect.setLocalPosition({bar.width() * fillAmount - endMargin, at.y, 0.f});
            break;
        case Axis::Y:
            edgeRect.setLocalPosition({at.x, bar.height() * fillAmount - endMargin, 0.f});
            break;
        default:
            break;
    }
}

}  // namespace Utility
