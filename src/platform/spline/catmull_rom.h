#pragma once
// Centripetal Catmull-Rom segments: the smooth curve through a row of points that neither loops
// nor overshoots at sharp corners or uneven spacing (knot spacing by the square root of the chord
// length). A segment runs from p1 (u = 0) to p2 (u = 1); p0 and p3 are its neighbours.

#include <glm/glm.hpp>

namespace engine::spline {

struct Segment {
    glm::vec3 p0, p1, p2, p3;
};

// Point of the segment at u in [0, 1]. The four points must be pairwise distinct neighbours
// (p0 != p1, p1 != p2, p2 != p3).
glm::vec3 CatmullRomPoint(const Segment& s, float u);

}  // namespace engine::spline
