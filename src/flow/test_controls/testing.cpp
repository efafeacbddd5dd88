/*
 * Raises one state per control through RaiseGameState, which does nothing while gameEvent is
 * unset.
 */
#include "flow/test_controls/testing.h"

#include "flow/raise_game_state.h"
#include "platform/data/reflect.h"

namespace test_controls {

void testing::Levelcomplete() {
    RaiseGameState(gameEvent, GameState::LevelComplete);
}

void testing::LevelFailed() {
    RaiseGameState(gameEvent, GameState::LevelFail);
}

// Only raises Gameplay; the further steps of LevelManager::TapToPlay are not called from here.
void testing::TapToPlay() {
    RaiseGameState(gameEvent, GameState::Gameplay);
}

void testing::Declare(engine::TypeBuilder<testing>& type) {
    type.name("testing").FIELD(gameEvent).METHOD(Levelcomplete).METHOD(LevelFailed).METHOD(TapToPlay);
}

}  // namespace test_controls
