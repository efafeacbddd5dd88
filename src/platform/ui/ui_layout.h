#pragma once
// Layout of user-interface elements: where each element's rectangle lies on the screen, worked
// out top-down from its canvas. Pure arithmetic on the scene, so it runs the same with or
// without a window.

#include <glm/vec2.hpp>

#include "platform/ui/ui_rect.h"

namespace engine {

class Canvas;
class GameObject;

struct UiLayout {
    glm::vec2 pivot{0.f};  // The element's pivot on the screen (pixels).
    glm::vec2 scale{1.f};  // Screen pixels per reference pixel of this element.
    UiRect local;          // The element's rectangle relative to its pivot (reference pixels).

    // The rectangle on the screen; a negative size reads as an empty rectangle at the pivot side.
    UiRect screenRect() const;
};

// The canvas's own layout: the whole screen, pivot at its centre.
UiLayout CanvasLayout(const Canvas& canvas, int screenWidth, int screenHeight);
// The layout of `child` inside its parent's layout.
UiLayout ChildLayout(const UiLayout& parent, const GameObject& child);
// The layout of any element, from the nearest canvas above it (or the screen at scale 1 when it
// has none) down to it.
UiLayout LayoutOf(const GameObject& element);

}  // namespace engine
