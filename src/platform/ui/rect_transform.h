#pragma once
// The rectangle of a user-interface element, placed relative to its parent's rectangle.
//
// Anchors (0..1 of the parent's rectangle) give the area the element follows: equal anchors pin
// it to one point of the parent, anchors apart stretch it with the parent. The element's pivot
// (0..1 of its own rectangle) sits at the anchor point plus `anchoredPosition`; its size is the
// anchor area's size plus `sizeDelta`. Offsets and sizes are in reference pixels (see canvas.h).
// The object's transform scale (x, y) scales the element and its children about the pivot; its
// transform position and rotation are not used by the layout.
//
// An element object without a RectTransform fills its parent.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/data/declare.h"
#include "platform/ui/ui_rect.h"

namespace engine {

class RectTransform final : public Component {
public:
    static void Declare(TypeBuilder<RectTransform>& type);

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 anchoredPosition{0.f};  // Reference pixels from the anchor point to the pivot.
    glm::vec2 sizeDelta{100.f};       // Reference pixels added to the anchor area's size.
    glm::vec2 pivot{0.5f};

    // Sets the edges' distances from the anchor area's corners (lower-left and upper-right).
    void setOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);
    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.f) - pivot); }
    // Anchors at the parent's corners and no offsets: the element covers its parent.
    void stretchToParent();

    // The element's rectangle relative to its pivot, in reference pixels.
    UiRect rect() const;
    // The pivot's position relative to the parent's pivot (z from the transform); setting it moves
    // `anchoredPosition`.
    glm::vec3 localPosition() const;
    void setLocalPosition(glm::vec3 position);
    // Where the element is on the screen now, in pixels.
    UiRect screenRect() const;
};

}  // namespace engine
