#pragma once
// The numeric, colour, curve and text half of the game's `Utility` kit (the transform-steering
// half is camera/utility_steering.h). Pure functions of their arguments, apart from the curve
// lists, which read a transform's current world position, and AbbreviateNumber, which reads the
// fixed suffix table.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/core/color.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Utility {

// Thresholds and their suffixes, ascending: 1000 "K", 1000000 "M", 1000000000 "B".
extern const std::map<int, std::string> abbrevations;

// The component-wise mean, alpha included. An empty list gives (0, 0, 0, 0).
engine::Color CombineColors(std::span<const engine::Color> aColors);
// OldValue moved linearly from OldRange (x low, y high) to NewRange, without clamping.
float Remap(float OldValue, glm::vec2 OldRange, glm::vec2 NewRange);
// The colour scaled by 2^HDRIntensity, with alpha 1.
engine::Color ConvertHDRColor(float HDRIntensity, engine::Color color);
// Angles above 180 become angle - 360; all others are returned as they are.
float ConvertAngle(float angle);

// smoothPoints + 1 points from StartPosition to EndPosition (none for a negative count; a count of
// 0 gives the start point alone). The Bézier control points lie at world x = 0, at the height
// of the end plus bazierCurveHeight.
std::vector<glm::vec3> CalculateBeziarCurve(glm::vec3 StartPosition, const engine::Transform& EndPosition,
                                            int smoothPoints, float bazierCurveHeight);
std::vector<glm::vec3> CalculateCubicBeziarCurve(glm::vec3 StartPosition,
                                                 const engine::Transform& EndPosition, int smoothPoints,
                                                 float bazierCurveHeight);
std::vector<glm::vec3> CalculateLinearCurve(glm::vec3 StartPosition, const engine::Transform& EndPosition,
                                            int smoothPoints);
std::vector<glm::vec3> CalculateLinearCurve(glm::vec3 StartPosition, glm::vec3 EndPosition, int smoothPoints);

// "1.5K" for 1500, "-2.5M" for -2500000; numbers below 1000 in size as they are. The quotient is
// not rounded; numbers are written in the general format with up to 7 significant digits. NaN
// and the infinities have no suffix: "NaN", "Infinity", "-Infinity".
std::string AbbreviateNumber(float number);

}  // namespace Utility
