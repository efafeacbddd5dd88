#pragma once
// An animation-state behaviour that delivers authored messages to the animated object when its
// state is entered, when it is left, and at points of the state's loop. Messages go either to
// the object's components that implement IAnimatorListener (gathered on entering the state) or,
// with UseSendMessage, by name to every component of the object that has such an operation; a
// message nobody receives is not an error.

#include <vector>

#include "platform/animation/state_machine_behaviour.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/data/declare.h"
#include "presentation/animator_listener.h"

class MessagesBehavior : public engine::StateBehaviour<MessagesBehavior> {
public:
    static void Declare(engine::TypeBuilder<MessagesBehavior>& type);

    bool UseSendMessage = false;
    std::vector<MesssageItem> onEnterMessage;
    std::vector<MesssageItem> onExitMessage;
    // Each is delivered once per stay in the state, at the first frame whose position in the
    // loop lies within kTimeWindow of its time.
    std::vector<MesssageItem> onTimeMessage;

    static constexpr float kTimeWindow = 0.1f;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

private:
    void deliver(engine::Animator& animator, const MesssageItem& item) const;

    // The IAnimatorListener components found on entering the state, held weakly: a listener
    // destroyed during the stay is skipped.
    std::vector<engine::Ref<engine::Component>> listeners;
};
