#pragma once
// The sunflower spiral every crowd stands in: slot i lies √i × spacing from the centre, turned
// i × angleStep radians about it, x across the track and z along it. All in single precision, so
// every crowd component lands its figures on the same floats.

#include <cmath>
#include <glm/glm.hpp>

inline float SunflowerRadius(int index, float spacing) {
    return std::sqrt(static_cast<float>(index)) * spacing;
}

// Local position of slot `index` (y is always 0).
inline glm::vec3 SunflowerSlot(int index, float spacing, float angleStep) {
    const float r = SunflowerRadius(index, spacing);
    const float a = angleStep * static_cast<float>(index);
    return {r * std::cos(a), 0.f, r * std::sin(a)};
}
