#include "presentation/messages_behavior.h"

#include <cmath>

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/data/reflect.h"

namespace {

bool Deliverable(const MesssageItem& item) {
    return item.Active && !item.message.empty();
}

}  // namespace

void MessagesBehavior::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    listeners.clear();
    for (const auto& component : animator.gameObject().components())
        if (dynamic_cast<IAnimatorListener*>(component.get()) != nullptr)
            listeners.emplace_back(component.get());
    for (MesssageItem& item : onTimeMessage) item.sent = false;
    for (const MesssageItem& item : onEnterMessage)
        if (Deliverable(item)) deliver(animator, item);
}

void MessagesBehavior::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
    const float loopPosition = std::fmod(state.normalizedTime, 1.f);
    for (MesssageItem& item : onTimeMessage) {
        if (!Deliverable(item) || item.sent) continue;
        if (std::abs(loopPosition - item.time) > kTimeWindow) continue;
        item.sent = true;
        deliver(animator, item);
    }
}

void MessagesBehavior::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    for (const MesssageItem& item : onExitMessage)
        if (Deliverable(item)) deliver(animator, item);
}

void MessagesBehavior::deliver(engine::Animator& animator, const MesssageItem& item) const {
    const engine::MessageArg value = item.value();
    if (UseSendMessage) {
        engine::GameObject& object = animator.gameObject();
        engine::World& world = engine::World::current();
        // Index walk: a receiver may add components.
        for (size_t i = 0; i < object.components().size(); ++i)
            world.CallByName(*object.components()[i], item.message, value);
        return;
    }
    for (const engine::Ref<engine::Component>& listener : listeners)
        if (auto* receiver = dynamic_cast<IAnimatorListener*>(listener.get()))
            receiver->OnAnimatorBehaviourMessage(item.message, value);
}

void MessagesBehavior::Declare(engine::TypeBuilder<MessagesBehavior>& type) {
    type.name("MessagesBehavior")
        .base<engine::StateMachineBehaviour>()
        .FIELD(UseSendMessage)
        .FIELD(onEnterMessage)
        .FIELD(onExitMessage)
        .FIELD(onTimeMessage);
}
