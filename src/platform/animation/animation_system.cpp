#include "platform/animation/animation_system.h"

#include <string>

#include "platform/animation/animator.h"
#include "platform/core/log.h"

namespace engine {

AnimationSystem::AnimationSystem() {
    animators_.reserve(256);
}

AnimationSystem::~AnimationSystem() {
    for (Animator* a : animators_)
        if (a != nullptr) a->system_.reset();
}

AnimationSystem* AnimationSystem::current() {
    World* world = World::currentOrNull();
    return world != nullptr ? world->system<AnimationSystem>() : nullptr;
}

void AnimationSystem::reportMissing(const Animator& animator) {
    // Once per world: a missing system is a set-up fault, not something to repeat per animator.
    struct Reported {
        bool done = false;
    };
    bool& done = animator.world().slot<Reported>().done;
    if (done) return;
    done = true;
    Log::Error("Animator on \"" + animator.name() + "\" will not play: the world has no AnimationSystem");
}

void AnimationSystem::add(Animator& animator) {
    if (animator.system_.get() == this) return;
    animator.system_ = Ref<AnimationSystem>(this);
    animator.slot_ = animators_.add(&animator);
    ++count_;
}

void AnimationSystem::remove(Animator& animator) {
    if (animator.system_.get() != this) return;
    animators_.removeAt(animator.slot_);
    animator.system_.reset();
    --count_;
    if (!stepping_) compact();
}

void AnimationSystem::compact() {
    animators_.compact([](Animator* a, size_t index) { a->slot_ = index; });
}

void AnimationSystem::onAnimation(float deltaTime) {
    stepping_ = true;
    // Animators enabled during this phase step from the next frame on.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->Step(deltaTime);
    stepping_ = false;
    compact();
}

}  // namespace engine
