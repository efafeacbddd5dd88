/*
 * Sends one analytics start event when the state becomes Gameplay and returns early on other
 * states. With the shared level number at 3 the id is "level-start-3".
 */
#include "flow/lm_gameplay.h"

#include <string>

#include "core/game_state_payload.h"
#include "platform/data/reflect.h"
#include "platform/services/services.h"

void LMGameplay::OnEventRaisedCallback(const engine::ObjectArray& param) {
    if (GameStateOf(param) != GameState::Gameplay) return;
    const int n = _startLevel.Value();
    engine::Services::analytics().NewProgressionEvent(engine::ProgressionStatus::Start,
                                                      "level-start-" + std::to_string(n));
}

void LMGameplay::Declare(engine::TypeBuilder<LMGameplay>& type) {
    type.name("LMGameplay").FIELD(_startLevel).METHOD(OnEventRaisedCallback);
}
