#include "presentation/utility_math.h"

#include <cmath>
#include <cstdio>

#include "platform/core/transform.h"

namespace Utility {

const std::map<int, std::string> abbrevations = {{1000, "K"}, {1000000, "M"}, {1000000000, "B"}};

namespace {

glm::vec3 CalculateBazierCurve(float t, glm::vec3 start, glm::vec3 mid, glm::vec3 end) {
    const float u = 1.f - t;
    return u * u * start + 2.f * u * t * mid + t * t * end;
}

glm::vec3 CalculateLinearCurve(float t, glm::vec3 start, glm::vec3 end) {
    return start + (end - start) * t;
}

glm::vec3 CalculateCubicCurve(float t, glm::vec3 start, glm::vec3 mid1, glm::vec3 mid2, glm::vec3 end) {
    const float u = 1.f - t;
    return u * u * u * start + 3.f * u * u * t * mid1 + 3.f * u * t * t * mid2 + t * t * t * end;
}

// Calls pointAt(t) for t = i / smoothPoints, i = 0..smoothPoints. With no subdivisions the one
// point is taken at t = 0 rather than at 0 / 0.
template <class PointAt>
std::vector<glm::vec3> PointList(int smoothPoints, PointAt pointAt) {
    std::vector<glm::vec3> points;
    if (smoothPoints < 0) return points;
    points.reserve(static_cast<size_t>(smoothPoints) + 1);
    for (int i = 0; i <= smoothPoints; ++i)
        points.push_back(
            pointAt(smoothPoints == 0 ? 0.f : static_cast<float>(i) / static_cast<float>(smoothPoints)));
    return points;
}

// The general number format: up to 7 significant digits, the exponent form for very large and
// very small numbers, and the words "NaN", "Infinity" and "-Infinity" (never C's "NAN" or "INF").
std::string GeneralFormat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0.f ? "Infinity" : "-Infinity";
    char text[32];
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
    return text;
}

}  // namespace

engine::Color CombineColors(std::span<const engine::Color> aColors) {
    engine::Color sum = engine::Color::Clear();
    if (aColors.empty()) return sum;
    for (const engine::Color& c : aColors) {
        sum.r += c.r;
        sum.g += c.g;
        sum.b += c.b;
        sum.a += c.a;
    }
    const float n = static_cast<float>(aColors.size());
    return {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
}

float Remap(float OldValue, glm::vec2 OldRange, glm::vec2 NewRange) {
    return ((OldValue - OldRange.x) * (NewRange.y - NewRange.x)) / (OldRange.y - OldRange.x) + NewRange.x;
}

engine::Color ConvertHDRColor(float HDRIntensity, engine::Color color) {
    const float factor = std::pow(2.f, HDRIntensity);
    return {factor * color.r, factor * color.g, factor * color.b, 1.f};
}

float ConvertAngle(float angle) {
    return angle > 180.f ? angle - 360.f : angle;
}

std::vector<glm::vec3> CalculateBeziarCurve(glm::vec3 StartPosition, const engine::Transform& EndPosition,
                                            int smoothPoints, float bazierCurveHeight) {
    return PointList(smoothPoints, [&](float t) {
        const glm::vec3 end = EndPosition.position();
        const glm::vec3 mid{0.f, end.y + bazierCurveHeight, (StartPosition.z + end.z) / 2.f};
        return CalculateBazierCurve(t, StartPosition, mid, end);
    });
}

std::vector<glm::vec3> CalculateCubicBeziarCurve(glm::vec3 StartPosition,
                                                 const engine::Transform& EndPosition, int smoothPoints,
                                                 float bazierCurveHeight) {
    return PointList(smoothPoints, [&](float t) {
        const glm::vec3 end = EndPosition.position();
        const glm::vec3 mid1{0.f, end.y + bazierCurveHeight, StartPosition.z};
        const glm::vec3 mid2{0.f, end.y + bazierCurveHeight, end.z};
        return CalculateCubicCurve(t, StartPosition, mid1, mid2, end);
    });
}

std::vector<glm::vec3> CalculateLinearCurve(glm::vec3 StartPosition, const engine::Transform& EndPosition,
                                            int smoothPoints) {
    return PointList(smoothPoints,
                     [&](float t) { return CalculateLinearCurve(t, StartPosition, EndPosition.position()); });
}

std::vector<glm::vec3> CalculateLinearCurve(glm::vec3 StartPosition, glm::vec3 EndPosition,
                                            int smoothPoints) {
    return PointList(smoothPoints,
                     [&](float t) { return CalculateLinearCurve(t, StartPosition, EndPosition); });
}

std::string AbbreviateNumber(float number) {
    // No threshold scales an infinity (or a NaN, which compares with nothing): it is written as is.
    if (!std::isfinite(number)) return GeneralFormat(number);
    for (auto it = abbrevations.rbegin(); it != abbrevations.rend(); ++it) {
        const float threshold = static_cast<float>(it->first);
        if (std::abs(number) >= threshold) return GeneralFormat(number / threshold) + it->second;
    }
    return GeneralFormat(number);
}

}  // namespace Utility
