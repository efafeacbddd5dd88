/*
 * Closes a won level in a fixed order: the win is reported under the number just played, then the
 * shared number advances and is stored, and the save file is written last.
 */
#include "flow/lm_level_complete.h"

#include <string>

#include "core/game_state_payload.h"
#include "persistence/level_progress.h"
#include "persistence/save_load.h"
#include "platform/data/reflect.h"
#include "platform/services/services.h"

void LMLevelComplete::OnEventRaisedCallback(const engine::ObjectArray& param) {
    if (GameStateOf(param) != GameState::LevelComplete) return;
    // Read before the advance, so winning level 3 reports "level-complete-3".
    const int n = _startLevel.Value();
    engine::Services::analytics().NewProgressionEvent(engine::ProgressionStatus::Complete,
                                                      "level-complete-" + std::to_string(n));
    _startLevel.Value(LevelProgress::Next(n));
    LevelProgress::StoreLevel(_startLevel.Value());
    // Has to follow StoreLevel, or the file would miss the new number.
    SaveLoad::SaveProgress();
    engine::Services::haptics().Success();
}

void LMLevelComplete::Declare(engine::TypeBuilder<LMLevelComplete>& type) {
    type.name("LMLevelComplete").FIELD(_startLevel).METHOD(OnEventRaisedCallback);
}
