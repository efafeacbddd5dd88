#pragma once
// Character animation: animators playing state machines.
//
// An `AnimatorController` (animator_controller.h) lists a figure's states (a clip length, a loop
// flag, a speed, state behaviours) and transitions taken on named triggers, from one state or from
// any state. An `Animator` component plays one controller for its object: it is always in one
// state and counts the time spent there. `SetTrigger` and `Play` only record a request; the
// AnimationSystem acts on them in the frame's animation phase (after Update, routines and tweens,
// before LateUpdate), with the scaled frame time. Transitions are instant (no blending). The
// renderer poses a figure from `currentStateName()` and `clipTime()`.
//
// One animation step of an animator, in order:
//   1. the first step enters the default state (OnStateEnter); later steps advance the time in
//      the current state by dt x animator speed x state speed;
//   2. a pending Play, else at most one transition: among the transitions available from the
//      current state whose trigger is set, the one whose trigger was set last. Its trigger, and
//      every trigger set before it, is cleared (a newer request supersedes older ones); triggers
//      that no transition took stay set for later steps. Changing state calls OnStateExit on the
//      old state, then OnStateEnter on the new one (its time starts at 0);
//   3. OnStateUpdate of the current state, with its normalised time (on the entering step too).
// Behaviours run in their state's authored order. Animators step in the order they were enabled.
// A disabled animator keeps its state and time and does not step.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/animation/state_machine_behaviour.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/data/declare.h"

namespace engine {

class AnimationSystem;

class Animator final : public Component {
public:
    static void Declare(TypeBuilder<Animator>& type);

    ~Animator() override;

    // Authored.
    AssetRef<AnimatorController> controller;
    float speed = 1.f;

    // Requests for the next animation step.
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    // Switches to `state` (entering it again if already there) at the next step.
    void Play(std::string_view state);

    // The current state; empty before the first step.
    const std::string& currentStateName() const;
    // The current state as its controller lists it; null before the first step.
    const AnimatorState* currentState() const { return stateAt(current_); }
    uint32_t currentStateHash() const { return StringToHash(currentStateName()); }
    bool IsInState(std::string_view state) const { return current_ >= 0 && currentStateName() == state; }
    // Seconds in the current state / its clip length; grows past 1 (see AnimatorStateInfo).
    float normalizedTime() const;
    // Seconds into the clip to pose: wrapped for looping states, held at the clip's end otherwise.
    float clipTime() const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    // True while `trigger` is set and not yet taken.
    bool IsTriggerSet(std::string_view trigger) const;

    // 32-bit FNV-1a of a state name.
    static uint32_t StringToHash(std::string_view name);

    // One animation step (see the top of this file). Called by the AnimationSystem.
    void Step(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    // Unbound, as a new animator: it binds its controller again when next used.
    bool ResetForReuse() override;

private:
    friend class AnimationSystem;
    bool bound();
    void bind();
    const AnimatorState* stateAt(int index) const;
    AnimatorStateInfo infoOf(int state) const;
    void enter(int state);
    void exit();
    int pickTransition() const;
    void reportOnce(const std::string& problem);

    // What the animator plays: the controller (kept alive while bound) and this animator's copies
    // of its state behaviours, per state.
    AssetRef<AnimatorController> bound_;
    uint32_t boundRevision_ = 0;
    std::vector<std::vector<std::shared_ptr<StateMachineBehaviour>>> behaviours_;
    std::vector<uint64_t> triggerStamps_;  // Per trigger: 0 unset, else when it was set.
    uint64_t nextStamp_ = 1;
    int current_ = -1;
    int pendingPlay_ = -1;
    float time_ = 0.f;  // Seconds in the current state (scaled by the speeds).
    bool stepping_ = false;
    bool reported_ = false;

    Ref<AnimationSystem> system_;
    size_t slot_ = 0;  // Index in the system's list.
};

}  // namespace engine
