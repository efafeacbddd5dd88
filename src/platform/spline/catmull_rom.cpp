#include "platform/spline/catmull_rom.h"

#include <algorithm>
#include <cmath>

namespace engine::spline {

namespace {

// Knot step between two points: the square root of their distance (centripetal).
float knotStep(glm::vec3 a, glm::vec3 b) {
    return std::max(std::sqrt(glm::length(b - a)), 1e-4f);
}

glm::vec3 blend(glm::vec3 a, glm::vec3 b, float ta, float tb, float t) {
    return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

}  // namespace

glm::vec3 CatmullRomPoint(const Segment& s, float u) {
    // Barry and Goldman's pyramid of linear blends over the knots t0..t3.
    const float t0 = 0.f;
    const float t1 = t0 + knotStep(s.p0, s.p1);
    const float t2 = t1 + knotStep(s.p1, s.p2);
    const float t3 = t2 + knotStep(s.p2, s.p3);
    const float t = t1 + (t2 - t1) * u;
    const glm::vec3 a1 = blend(s.p0, s.p1, t0, t1, t);
    const glm::vec3 a2 = blend(s.p1, s.p2, t1, t2, t);
    const glm::vec3 a3 = blend(s.p2, s.p3, t2, t3, t);
    const glm::vec3 b1 = blend(a1, a2, t0, t2, t);
    const glm::vec3 b2 = blend(a2, a3, t1, t3, t);
    return blend(b1, b2, t1, t2, t);
}

}  // namespace engine::spline
