#pragma once
// Spline paths and followers.
//
// A `SplinePath` is a smooth curve (centripetal Catmull-Rom) through control points authored in
// the local space of its object. The curve is measured in world space: an arc-length table maps
// a distance along the path (world units from the first point) to the curve, so a follower at a
// fixed speed moves uniformly along it. The table is rebuilt when the points or the object's
// world placement change, and never otherwise. Positions along the path are given as distances
// or as percents (0 at the first point, 1 at the last).
//
// A path carries triggers: positions along it (percents) with a response list each. A
// `SplineFollower` (spline_follower.h) that moves forward past a trigger invokes its list once
// per run along the path; triggers passed in one frame fire in path order.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/data/declare.h"
#include "platform/data/response_list.h"

namespace engine {

// A point on a path, in world space.
struct SplineSample {
    glm::vec3 position{0.f};
    glm::vec3 forward{0.f, 0.f, 1.f};  // Unit tangent, pointing towards the end of the path.
    float distance = 0.f;              // World units from the first point.
    float percent = 0.f;               // 0 at the first point, 1 at the last.
};

struct SplineTrigger {
    std::string name;        // For authors; not used at run time.
    float position = 0.f;    // Percent along the path, 0 to 1 (values outside are clamped).
    ResponseList<> onCross;  // Invoked when a follower passes `position` moving forward.
    static void Declare(TypeBuilder<SplineTrigger>& type);
};

class SplinePath final : public Component {
public:
    static void Declare(TypeBuilder<SplinePath>& type);

    // Authored.
    std::vector<glm::vec3>
        points;  // Control points, in this object's local space; the curve passes through each.
    std::vector<SplineTrigger> triggers;

    // Length of the curve in world units; 0 with fewer than two distinct points.
    float length() const;
    // The point `distance` world units from the start (clamped to the path). A path without
    // points gives its object's position, one with a single point that point.
    SplineSample Evaluate(float distance) const;
    SplineSample EvaluatePercent(float percent) const;
    // Indices into `triggers` in path order (by position; equal positions keep list order).
    const std::vector<uint32_t>& triggerOrder() const;

private:
    struct Sample {
        float distance;
        uint32_t segment;
        float u;  // Curve parameter within the segment, (0, 1].
    };
    void refresh() const;
    void rebuild() const;
    glm::vec3 curvePoint(uint32_t segment, float u) const;

    // Cache: what the table was built from, and the table.
    mutable bool built_ = false;
    mutable std::vector<glm::vec3> builtPoints_;
    mutable glm::mat4 builtMatrix_{1.f};
    mutable std::vector<glm::vec3> world_;  // Distinct control points in world space.
    mutable std::vector<Sample> table_;
    mutable float length_ = 0.f;
    mutable std::vector<float> orderedPositions_;
    mutable std::vector<uint32_t> triggerOrder_;
};

}  // namespace engine
