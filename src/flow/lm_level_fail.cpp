/*
 * Reports a lost level under the shared level number, which it only reads, so the same number
 * stands for the next try. With number 3 the id is "level-fail-3".
 */
#include "flow/lm_level_fail.h"

#include <string>

#include "core/game_state_payload.h"
#include "platform/data/reflect.h"
#include "platform/services/services.h"

void LMLevelFail::OnEventRaisedCallback(const engine::ObjectArray& param) {
    if (GameStateOf(param) != GameState::LevelFail) return;
    engine::Services::analytics().NewProgressionEvent(engine::ProgressionStatus::Fail,
                                                      "level-fail-" + std::to_string(_startLevel.Value()));
    engine::Services::haptics().Failure();
}

void LMLevelFail::Declare(engine::TypeBuilder<LMLevelFail>& type) {
    type.name("LMLevelFail").FIELD(_startLevel).METHOD(OnEventRaisedCallback);
}
