#include "flow/um_level_complete.h"

#include "flow/end_screen_routine.h"
#include "platform/data/reflect.h"

void UMLevelComplete::OnEventRaisedCallback(const engine::ObjectArray& param) {
    ReactAsEndScreen(*this, GameState::LevelComplete, param, isCalled, _levelComplete.Panel,
                     [this] { return GameEnd(_levelComplete.Panel, _levelComplete.delay, {}); });
}

engine::Routine UMLevelComplete::GameEnd(engine::Ref<engine::GameObject> gameEnd, float time,
                                         std::function<void()> OnComplete) {
    return ShowAfterDelay(std::move(gameEnd), time, std::move(OnComplete));
}

// isCalled is run-time state, not authored.
void UMLevelComplete::Declare(engine::TypeBuilder<UMLevelComplete>& type) {
    type.name("UMLevelComplete").FIELD(_levelComplete).METHOD(OnEventRaisedCallback);
}
