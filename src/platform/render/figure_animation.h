#pragma once
// Internal to the renderer: where a figure's pose comes from each frame.

#include "platform/render/figure_pose.h"

namespace engine {

class MeshRenderer;

struct FigureAnimation {
    FigureMotion motion = FigureMotion::Idle;
    float normalizedTime = 0.f;
};

// The Animator's current state and normalised time on the renderer's object, else the motion
// set on the renderer.
FigureAnimation ReadFigureAnimation(const MeshRenderer& renderer);

}  // namespace engine
