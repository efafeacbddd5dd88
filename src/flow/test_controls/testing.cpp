#include "flow/test_controls/testing.h"

#include "flow/raise_game_state.h"

namespace test_controls {

void testing::Levelcomplete() {
    RaiseGameState(gameEvent, GameState::LevelComplete);
}

void testing::LevelFailed() {
    RaiseGameState(gameEvent, GameState::LevelFail);
}

void testing::TapToPlay() {
    RaiseGameState(gameEvent, GameState::Gameplay);
}

}  // namespace test_controls
