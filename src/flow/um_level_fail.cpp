#include "flow/um_level_fail.h"

#include "flow/end_screen_routine.h"
#include "platform/data/reflect.h"

void UMLevelFail::OnEventRaisedCallback(const engine::ObjectArray& param) {
    ReactAsEndScreen(*this, GameState::LevelFail, param, isCalled, _levelFail.Panel,
                     [this] { return GameEnd(_levelFail.Panel, _levelFail.delay, {}); });
}

engine::Routine UMLevelFail::GameEnd(engine::Ref<engine::GameObject> gameEnd, float time,
                                     std::function<void()> OnComplete) {
    return ShowAfterDelay(std::move(gameEnd), time, std::move(OnComplete));
}

void UMLevelFail::Declare(engine::TypeBuilder<UMLevelFail>& type) {
    type.name("UMLevelFail").FIELD(_levelFail).METHOD(OnEventRaisedCallback);
}
