/*
 * Raises the end states on the shared event, so bound reactions run as for a real end;
 * LMLevelComplete, if bound, also advances and saves the level number.
 */
#include "flow/test_controls/gameplay.h"

#include "flow/raise_game_state.h"
#include "platform/data/reflect.h"

namespace test_controls {

void gameplay::LevelComplete() {
    RaiseGameState(_gameStateEvent, GameState::LevelComplete);
}

void gameplay::LevelFail() {
    RaiseGameState(_gameStateEvent, GameState::LevelFail);
}

void gameplay::Declare(engine::TypeBuilder<gameplay>& type) {
    type.name("gameplay").FIELD(_gameStateEvent).METHOD(LevelComplete).METHOD(LevelFail);
}

}  // namespace test_controls
