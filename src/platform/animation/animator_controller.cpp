#include "platform/animation/animator_controller.h"

#include <string>

#include "platform/core/log.h"
#include "platform/data/reflect.h"

namespace engine {

std::string AnimatorController::label() const {
    if (!assetPath().empty()) return assetPath();
    if (!name().empty()) return name();
    return "animator controller";
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (usable(static_cast<int>(i)) && states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::triggerIndex(std::string_view name) const {
    for (size_t i = 0; i < triggerNames_.size(); ++i)
        if (triggerNames_[i] == name) return static_cast<int>(i);
    return -1;
}

void AnimatorController::Refresh() {
    ++revision_;
    links_.clear();
    triggerNames_.clear();
    usable_.assign(states.size(), false);
    default_ = -1;
    const std::string where = label();

    for (size_t i = 0; i < states.size(); ++i) {
        AnimatorState& s = states[i];
        const std::string field = where + ": states[" + std::to_string(i) + "]";
        if (s.name.empty()) {
            Log::Error(field + ".name: a state needs a name");
            continue;
        }
        if (stateIndex(s.name) >= 0) {
            Log::Error(field + ".name: a second state named \"" + s.name + "\"");
            continue;
        }
        if (!(s.length > 0.f)) {
            Log::Error(field + ".length: " + std::to_string(s.length) +
                       " is not a positive clip length; using 1");
            s.length = 1.f;
        }
        usable_[i] = true;
    }

    if (defaultState.empty()) {
        for (size_t i = 0; i < states.size() && default_ < 0; ++i)
            if (usable_[i]) default_ = static_cast<int>(i);
    } else {
        default_ = stateIndex(defaultState);
        if (default_ < 0) {
            Log::Error(where + ": defaultState: no state named \"" + defaultState + "\"");
            for (size_t i = 0; i < states.size() && default_ < 0; ++i)
                if (usable_[i]) default_ = static_cast<int>(i);
        }
    }

    // Any-state transitions first, then the others; each group in authored order.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < transitions.size(); ++i) {
            const AnimatorTransition& t = transitions[i];
            if (t.from.empty() != (pass == 0)) continue;
            const std::string field = where + ": transitions[" + std::to_string(i) + "]";
            Link link{-1, stateIndex(t.to), -1, t.canTransitionToSelf};
            if (!t.from.empty()) link.from = stateIndex(t.from);
            if (link.to < 0) {
                Log::Error(field + ".to: no state named \"" + t.to + "\"");
                continue;
            }
            if (!t.from.empty() && link.from < 0) {
                Log::Error(field + ".from: no state named \"" + t.from + "\"");
                continue;
            }
            if (t.trigger.empty()) {
                Log::Error(field + ".trigger: a transition needs a trigger");
                continue;
            }
            link.trigger = triggerIndex(t.trigger);
            if (link.trigger < 0) {
                link.trigger = static_cast<int>(triggerNames_.size());
                triggerNames_.push_back(t.trigger);
            }
            links_.push_back(link);
        }
    }
}

void AnimatorState::Declare(TypeBuilder<AnimatorState>& type) {
    type.name("AnimatorState").FIELD(name).FIELD(length).FIELD(loop).FIELD(speed).FIELD(behaviours);
}

void AnimatorTransition::Declare(TypeBuilder<AnimatorTransition>& type) {
    type.name("AnimatorTransition").FIELD(from).FIELD(to).FIELD(trigger).FIELD(canTransitionToSelf);
}

void AnimatorController::Declare(TypeBuilder<AnimatorController>& type) {
    type.name("AnimatorController")
        .menu(AssetMenu{"Animation/Animator Controller", "AnimatorController", 0})
        .FIELD(states)
        .FIELD(transitions)
        .FIELD(defaultState);
}

}  // namespace engine
