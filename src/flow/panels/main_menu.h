#pragma once
// The main menu screen of UMMainMenu.

#include "platform/core/game_object.h"
#include "platform/data/declare.h"

class MainMenu {
public:
    static void Declare(engine::TypeBuilder<MainMenu>& type);

    engine::Ref<engine::GameObject> Panel;
};
