/*
 * Picks the motion and cycle time for posing a figure, from the object's Animator when it has a
 * named current state, else from the renderer's own settings.
 */
#include "platform/render/figure_animation.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace engine {

FigureAnimation ReadFigureAnimation(const MeshRenderer& renderer) {
    const GameObject& object = renderer.gameObject();
    const Animator* animator = renderer.animator_.get();
    const bool lost = animator == nullptr && renderer.animator_.id();
    // The stored count lets an Animator added later be found without searching again on each call.
    if (lost || renderer.animatorLookupComponents_ != object.components().size()) {
        renderer.animator_ = object.GetComponent<Animator>();
        renderer.animatorLookupComponents_ = object.components().size();
        animator = renderer.animator_.get();
    }
    const AnimatorState* state = animator != nullptr ? animator->currentState() : nullptr;
    if (state == nullptr || state->name.empty()) return {renderer.figureMotion(), renderer.figureTime()};

    // A state that does not loop holds its last pose.
    const float time = animator->normalizedTime();
    // PoseFigure keeps only the fraction of the time, so 1.0 would give the first pose again.
    const float t = state->loop ? time : std::min(time, 0.999f);
    return {FigureMotionFromState(state->name), t};
}

}  // namespace engine
