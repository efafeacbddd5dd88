#pragma once
// The animator controller: a data asset describing a figure's animation states and the named
// triggers that move it between them. Shared by every animator that plays it; each animator
// keeps its own current state, time and triggers (animator.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/state_machine_behaviour.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"

namespace engine {

struct AnimatorState {
    std::string name;
    float length = 1.f;  // Clip length, seconds (> 0).
    bool loop = true;
    float speed = 1.f;  // Multiplies the animator's speed.
    std::vector<AssetRef<StateMachineBehaviour>> behaviours;
    static void Declare(TypeBuilder<AnimatorState>& type);
};

struct AnimatorTransition {
    std::string from;     // State name; empty: from any state.
    std::string to;       // State name.
    std::string trigger;  // The trigger that takes it.
    // For transitions from any state: also taken while already in `to`, entering it again.
    bool canTransitionToSelf = true;
    static void Declare(TypeBuilder<AnimatorTransition>& type);
};

class AnimatorController final : public Asset {
public:
    static void Declare(TypeBuilder<AnimatorController>& type);

    // Authored.
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // Empty: the first state.

    void OnEnable() override { Refresh(); }
    // Re-reads states and transitions. Problems are logged (naming the asset and the field) and
    // the offending entry is left out. A controller filled in code is read on first use; call
    // Refresh after editing one that animators already play.
    void Refresh();
    // Refresh, unless the states have been read already.
    void EnsureRead() {
        if (usable_.size() != states.size()) Refresh();
    }
    // Bumped by every Refresh, so animators bind again.
    uint32_t revision() const { return revision_; }

    // --- The checked form, used by animators ---------------------------------------------------
    struct Link {
        int from;  // State index; -1: any state.
        int to;
        int trigger;
        bool toSelf;
    };
    // Transitions from any state first, then the others, each in authored order.
    const std::vector<Link>& links() const { return links_; }
    const std::vector<std::string>& triggerNames() const { return triggerNames_; }
    int stateIndex(std::string_view name) const;
    int triggerIndex(std::string_view name) const;
    int defaultStateIndex() const { return default_; }
    // True when the state at `index` was accepted (a named, first-of-its-name state).
    bool usable(int index) const {
        return index >= 0 && index < static_cast<int>(usable_.size()) && usable_[index];
    }
    // "Animations/Crowd" or the asset's name: how errors name this controller.
    std::string label() const;

private:
    std::vector<Link> links_;
    std::vector<std::string> triggerNames_;
    std::vector<bool> usable_;
    int default_ = -1;
    uint32_t revision_ = 0;
};

}  // namespace engine
