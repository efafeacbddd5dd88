#include "flow/test_controls/gameplay.h"

#include "flow/raise_game_state.h"

namespace test_controls {

void gameplay::LevelComplete() {
    RaiseGameState(_gameStateEvent, GameState::LevelComplete);
}

void gameplay::LevelFail() {
    RaiseGameState(_gameStateEvent, GameState::LevelFail);
}

}  // namespace test_controls
