#pragma once
// Rectangles of the user interface. Screen rectangles are in pixels with the origin at the
// lower-left corner and y up, like pointer positions (platform/input/input.h).

#include <glm/vec2.hpp>

namespace engine {

struct UiRect {
    glm::vec2 min{0.f};
    glm::vec2 max{0.f};

    glm::vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Lower and left edges inside, upper and right edges outside.
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    bool operator==(const UiRect&) const = default;
};

}  // namespace engine
