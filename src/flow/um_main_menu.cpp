#include "flow/um_main_menu.h"

#include "core/game_state_payload.h"
#include "platform/data/reflect.h"

void UMMainMenu::OnEventRaisedCallback(const engine::ObjectArray& param) {
    const auto state = GameStateOf(param);
    if (!state || !_mainMenu.Panel) return;
    _mainMenu.Panel->SetActive(*state == GameState::MainMenu);
}

void UMMainMenu::Declare(engine::TypeBuilder<UMMainMenu>& type) {
    type.name("UMMainMenu").FIELD(_mainMenu).METHOD(OnEventRaisedCallback);
}
