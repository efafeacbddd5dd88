#include "flow/main_menu_ui.h"

#include "flow/raise_game_state.h"

void MainMenuUI::Awake() {
    RaiseGameState(_gameStateEvent, GameState::MainMenu);
}

void MainMenuUI::OnTapToPlay() {
    RaiseGameState(_gameStateEvent, GameState::Gameplay);
}
