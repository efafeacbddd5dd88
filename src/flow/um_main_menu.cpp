#include "flow/um_main_menu.h"

#include "core/game_state_payload.h"

void UMMainMenu::OnEventRaisedCallback(const engine::ObjectArray& param) {
    const auto state = GameStateOf(param);
    if (!state || !_mainMenu.Panel) return;
    _mainMenu.Panel->SetActive(*state == GameState::MainMenu);
}
