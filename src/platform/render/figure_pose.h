#pragma once
// The low-poly running figure: six rigid parts (torso, head, two arms, two legs), each drawn as
// its own instanced part, posed on the CPU from an animation state and its normalised time.
// The figure stands about 1.8 units tall with its feet at the origin, facing +Z, X to its right.

#include <array>
#include <glm/glm.hpp>
#include <string_view>

namespace engine {

enum class FigureMotion {
    Idle,   // standing, a slight breathing bob
    Run,    // legs and arms swing once per cycle, opposite sides together
    Dance,  // arms up and waving, hopping
};

// "Run", "Idle" and "Dance" name the motions; any other state stands idle.
FigureMotion FigureMotionFromState(std::string_view stateName);

enum class FigurePart { Torso, Head, LeftArm, RightArm, LeftLeg, RightLeg };
inline constexpr int kFigurePartCount = 6;

struct FigurePose {
    // Part mesh space to figure space, indexed by FigurePart. The torso, arms and legs are unit
    // boxes (centred, side 1), the head a low-poly sphere of diameter 1.
    std::array<glm::mat4, kFigurePartCount> parts;
    const glm::mat4& operator[](FigurePart p) const { return parts[static_cast<int>(p)]; }
};

// Poses the figure at `normalizedTime` through the motion's cycle (only the fraction counts, so
// a looping state's time can grow without bound).
void PoseFigure(FigureMotion motion, float normalizedTime, FigurePose& out);

}  // namespace engine
