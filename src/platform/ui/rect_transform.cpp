#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/data/reflect.h"
#include "platform/ui/ui_layout.h"

namespace engine {

void RectTransform::setOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax) {
    sizeDelta = offsetMax - offsetMin;
    anchoredPosition = offsetMin + sizeDelta * pivot;
}

void RectTransform::stretchToParent() {
    anchorMin = glm::vec2(0.f);
    anchorMax = glm::vec2(1.f);
    anchoredPosition = glm::vec2(0.f);
    sizeDelta = glm::vec2(0.f);
}

UiRect RectTransform::rect() const {
    return LayoutOf(gameObject()).local;
}

glm::vec3 RectTransform::localPosition() const {
    const Transform* parent = transform().parent();
    const float z = transform().localPosition().z;
    if (parent == nullptr) return glm::vec3(anchoredPosition, z);
    const UiRect p = LayoutOf(parent->gameObject()).local;
    const glm::vec2 anchorPoint = p.min + p.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
    return glm::vec3(anchorPoint + anchoredPosition, z);
}

void RectTransform::setLocalPosition(glm::vec3 position) {
    const glm::vec3 current = localPosition();
    anchoredPosition += glm::vec2(position) - glm::vec2(current);
    glm::vec3 p = transform().localPosition();
    p.z = position.z;
    transform().setLocalPosition(p);
}

UiRect RectTransform::screenRect() const {
    return LayoutOf(gameObject()).screenRect();
}

void RectTransform::Declare(TypeBuilder<RectTransform>& type) {
    type.name("RectTransform")
        .FIELD(anchorMin)
        .FIELD(anchorMax)
        .FIELD(anchoredPosition)
        .FIELD(sizeDelta)
        .FIELD(pivot);
}

}  // namespace engine
