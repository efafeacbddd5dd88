#pragma once
// Shows the main menu screen exactly while the state is MainMenu.

#include "core/i_generic_callback.h"
#include "flow/panels/main_menu.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"

class UMMainMenu : public engine::Script, public IGenericCallback {
public:
    static void Declare(engine::TypeBuilder<UMMainMenu>& type);

    MainMenu _mainMenu;

    void OnEventRaisedCallback(const engine::ObjectArray& param) override;
};
