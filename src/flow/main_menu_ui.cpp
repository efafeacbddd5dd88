/*
 * Both states go through RaiseGameState on one event field, so while that field is unset neither
 * is announced.
 */
#include "flow/main_menu_ui.h"

#include "flow/raise_game_state.h"
#include "platform/data/reflect.h"

void MainMenuUI::Awake() {
    RaiseGameState(_gameStateEvent, GameState::MainMenu);
}

void MainMenuUI::OnTapToPlay() {
    RaiseGameState(_gameStateEvent, GameState::Gameplay);
}

void MainMenuUI::Declare(engine::TypeBuilder<MainMenuUI>& type) {
    type.name("MainMenuUI").FIELD(_gameStateEvent).METHOD(OnTapToPlay);
}
