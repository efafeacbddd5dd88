#include "platform/render/figure_animation.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace engine {

FigureAnimation ReadFigureAnimation(const MeshRenderer& renderer) {
    const GameObject& object = renderer.gameObject();
    const bool lost = renderer.animator_.id() && !renderer.animator_;
    if (lost || renderer.animatorLookupComponents_ != object.components().size()) {
        renderer.animator_ = object.GetComponent<Animator>();
        renderer.animatorLookupComponents_ = object.components().size();
    }
    const Animator* animator = renderer.animator_.get();
    if (animator == nullptr || animator->currentStateName().empty())
        return {renderer.figureMotion(), renderer.figureTime()};

    const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo();
    // A state that does not loop holds its last pose.
    const float t = state.loop ? state.normalizedTime : std::min(state.normalizedTime, 0.999f);
    return {FigureMotionFromState(state.name), t};
}

}  // namespace engine
