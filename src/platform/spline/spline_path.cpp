/*
 * Measures a curve through the control points and answers queries by distance. Each query first
 * calls refresh, which rebuilds the world points and the arc-length table if their inputs changed.
 * Evaluate then searches the table for a segment and curve parameter, and curvePoint computes the
 * position from them. Trigger order is cached separately, keyed on the trigger positions.
 */
#include "platform/spline/spline_path.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/data/reflect.h"
#include "platform/spline/catmull_rom.h"

namespace engine {

namespace {

// Table density: samples per world unit of chord, within bounds per segment.
constexpr float kSamplesPerUnit = 8.f;
constexpr int kMinSamples = 8;
constexpr int kMaxSamples = 256;

}  // namespace

void SplinePath::refresh() const {
    const glm::mat4 matrix = transform().localToWorldMatrix();
    if (!built_ || matrix != builtMatrix_ || points != builtPoints_) {
        // The copies are taken first because rebuild transforms the points with builtMatrix_.
        builtMatrix_ = matrix;
        builtPoints_ = points;
        rebuild();
        built_ = true;
    }
}

void SplinePath::rebuild() const {
    world_.clear();
    for (const glm::vec3& p : points) {
        const glm::vec3 w = glm::vec3(builtMatrix_ * glm::vec4(p, 1.f));
        // Repeated points would make a segment of zero length: keep one of them.
        if (world_.empty() || glm::distance(w, world_.back()) > math::kEpsilon) world_.push_back(w);
    }
    table_.clear();
    length_ = 0.f;
    // Leaves the table empty and the length 0; Evaluate tests the same count before it searches
    // the table.
    if (world_.size() < 2) return;

    // An entry at distance 0 gives the first real sample a lower neighbour to interpolate from.
    table_.push_back({0.f, 0, 0.f});
    const auto segments = static_cast<uint32_t>(world_.size() - 1);
    for (uint32_t s = 0; s < segments; ++s) {
        const float chord = glm::distance(world_[s], world_[s + 1]);
        // A chord of 3 units gets 24 steps; one of 0.5 would get 4 and is raised to 8; one of 100
        // would get 800 and is cut to 256.
        const int m =
            std::clamp(static_cast<int>(std::ceil(chord * kSamplesPerUnit)), kMinSamples, kMaxSamples);
        glm::vec3 previous = world_[s];
        for (int k = 1; k <= m; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(m);
            // The last step uses the control point itself, so rounding in the curve cannot shift
            // the segment's end.
            const glm::vec3 p = k == m ? world_[s + 1] : curvePoint(s, u);
            // The length is the sum of straight steps between samples, an approximation that the
            // step count refines.
            length_ += glm::distance(previous, p);
            previous = p;
            table_.push_back({length_, s, u});
        }
    }
}

glm::vec3 SplinePath::curvePoint(uint32_t s, float u) const {
    const size_t n = world_.size();
    spline::Segment seg;
    seg.p1 = world_[s];
    seg.p2 = world_[s + 1];
    // Past the ends, mirror the neighbour so the curve leaves the end points straight.
    seg.p0 = s > 0 ? world_[s - 1] : 2.f * world_[0] - world_[1];
    // For two points at x = 0 and x = 2, the mirrored neighbours are -2 and 4.
    seg.p3 = s + 2 < n ? world_[s + 2] : 2.f * world_[n - 1] - world_[n - 2];
    return spline::CatmullRomPoint(seg, u);
}

float SplinePath::length() const {
    refresh();
    return length_;
}

SplineSample SplinePath::Evaluate(float distance) const {
    refresh();
    SplineSample out;
    // With no curve to follow, distance and percent stay 0 and the object's own forward is used.
    if (world_.size() < 2) {
        out.position = world_.empty() ? transform().position() : world_[0];
        out.forward = transform().forward();
        return out;
    }
    distance = math::Clamp(distance, 0.f, length_);
    out.distance = distance;
    out.percent = length_ > 0.f ? distance / length_ : 0.f;

    // The table entries around `distance`, then the curve parameter between them.
    auto above = std::upper_bound(table_.begin(), table_.end(), distance,
                                  [](float d, const Sample& s) { return d < s.distance; });
    // At the full length no entry lies above, so the last one is taken. The two adjustments keep
    // both neighbours inside the table.
    if (above == table_.end()) --above;
    if (above == table_.begin()) ++above;
    const Sample& a = *(above - 1);
    const Sample& b = *above;
    const float span = b.distance - a.distance;
    // Between entries at distances 2 and 4 with u 0.25 and 0.5, a distance of 3 gives f = 0.5 and
    // u = 0.375.
    const float f = span > 0.f ? (distance - a.distance) / span : 0.f;
    // When the lower entry closes the previous segment its u is 1, which is the same point as u =
    // 0 in this one.
    const float fromU = a.segment == b.segment ? a.u : 0.f;
    const float u = math::Clamp(fromU + (b.u - fromU) * f, 0.f, 1.f);

    out.position =
        u <= 0.f ? world_[b.segment] : (u >= 1.f ? world_[b.segment + 1] : curvePoint(b.segment, u));
    constexpr float h = 1e-3f;
    // The tangent comes from two points close on either side of u; at a segment's ends one of them
    // is the end itself.
    glm::vec3 along =
        curvePoint(b.segment, std::min(u + h, 1.f)) - curvePoint(b.segment, std::max(u - h, 0.f));
    // Points too close together give no usable direction to normalize, so the segment's chord
    // stands in.
    if (glm::dot(along, along) < 1e-12f) along = world_[b.segment + 1] - world_[b.segment];
    out.forward = glm::normalize(along);
    return out;
}

// Percent is a share of the arc length, so 0.5 is halfway by distance, not the middle control
// point.
SplineSample SplinePath::EvaluatePercent(float percent) const {
    return Evaluate(math::Clamp01(percent) * length());
}

const std::vector<uint32_t>& SplinePath::triggerOrder() const {
    // Compares positions only, so editing a trigger's name or responses does not cause a new sort.
    bool same = orderedPositions_.size() == triggers.size();
    for (size_t i = 0; same && i < triggers.size(); ++i) same = orderedPositions_[i] == triggers[i].position;
    if (!same) {
        orderedPositions_.resize(triggers.size());
        triggerOrder_.resize(triggers.size());
        for (size_t i = 0; i < triggers.size(); ++i) {
            orderedPositions_[i] = triggers[i].position;
            triggerOrder_[i] = static_cast<uint32_t>(i);
        }
        // Sorts indices and leaves the authored list untouched: positions 0.9 and 0.1 give the
        // order 1, 0. Clamping makes 1.2 and 1 equal, so they keep list order.
        std::stable_sort(triggerOrder_.begin(), triggerOrder_.end(), [this](uint32_t x, uint32_t y) {
            return math::Clamp01(orderedPositions_[x]) < math::Clamp01(orderedPositions_[y]);
        });
    }
    return triggerOrder_;
}

void SplineTrigger::Declare(TypeBuilder<SplineTrigger>& type) {
    type.name("SplineTrigger").FIELD(name).FIELD(position).FIELD(onCross);
}

void SplinePath::Declare(TypeBuilder<SplinePath>& type) {
    type.name("SplinePath").FIELD(points).FIELD(triggers);
}

}  // namespace engine
