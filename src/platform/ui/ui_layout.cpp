#include "platform/ui/ui_layout.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {

UiRect UiLayout::screenRect() const {
    const glm::vec2 a = pivot + scale * local.min;
    const glm::vec2 b = pivot + scale * local.max;
    UiRect r{glm::min(a, b), glm::max(a, b)};
    // A rectangle authored with a negative size is empty.
    if (local.max.x < local.min.x) r.max.x = r.min.x;
    if (local.max.y < local.min.y) r.max.y = r.min.y;
    return r;
}

UiLayout CanvasLayout(const Canvas& canvas, int screenWidth, int screenHeight) {
    const float factor = canvas.scaleFactor(screenWidth, screenHeight);
    const glm::vec2 screen(static_cast<float>(std::max(screenWidth, 0)),
                           static_cast<float>(std::max(screenHeight, 0)));
    const glm::vec2 size = screen / factor;
    UiLayout l;
    l.pivot = screen * 0.5f;
    l.scale = glm::vec2(factor);
    l.local = UiRect{-size * 0.5f, size * 0.5f};
    return l;
}

UiLayout ChildLayout(const UiLayout& parent, const GameObject& child) {
    // Without a RectTransform the element fills its parent.
    glm::vec2 anchorMin(0.f), anchorMax(1.f), anchoredPosition(0.f), sizeDelta(0.f), pivot(0.5f);
    if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        anchoredPosition = rt->anchoredPosition;
        sizeDelta = rt->sizeDelta;
        pivot = rt->pivot;
    }
    const glm::vec2 parentSize = parent.local.size();
    const glm::vec2 anchorPoint =
        parent.local.min + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
    const glm::vec2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    const glm::vec3 scale = child.transform().localScale();

    UiLayout l;
    l.pivot = parent.pivot + parent.scale * (anchorPoint + anchoredPosition);
    l.scale = parent.scale * glm::vec2(scale.x, scale.y);
    l.local = UiRect{-size * pivot, size * (glm::vec2(1.f) - pivot)};
    return l;
}

UiLayout LayoutOf(const GameObject& element) {
    if (const Canvas* canvas = element.GetComponent<Canvas>())
        return CanvasLayout(*canvas, Screen::width(), Screen::height());
    const Transform* parent = element.transform().parent();
    if (parent == nullptr) {
        // No canvas above: the screen itself, at scale 1.
        const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        UiLayout root;
        root.pivot = screen * 0.5f;
        root.local = UiRect{-screen * 0.5f, screen * 0.5f};
        return ChildLayout(root, element);
    }
    return ChildLayout(LayoutOf(parent->gameObject()), element);
}

}  // namespace engine
