#pragma once
// The frame-loop side of animation: steps every enabled Animator once per frame in the animation
// phase, in the order the animators were enabled (see animator.h). The app and test fixtures add
// one to their world; animators join the current world's system when they are enabled and leave
// it when disabled. The system is an engine object, so animators hold it by weak reference.

#include <cstddef>
#include <vector>

#include "platform/core/hole_list.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace engine {

class Animator;

class AnimationSystem final : public System, public Object {
public:
    AnimationSystem();
    ~AnimationSystem() override;

    // The AnimationSystem of the current world, or null.
    static AnimationSystem* current();

    void onAnimation(float deltaTime) override;

    // Animators taking part (enabled ones).
    size_t animatorCount() const { return count_; }

    // --- Used by Animator --------------------------------------------------------------------
    void add(Animator& animator);
    void remove(Animator& animator);
    // Logs, once per world, that an animator found no system to join.
    static void reportMissing(const Animator& animator);

private:
    void compact();

    HoleList<Animator*> animators_;  // Enabling order; null where one left during a step.
    size_t count_ = 0;
    bool stepping_ = false;
};

}  // namespace engine
