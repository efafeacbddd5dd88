#pragma once
// The main menu screen of UMMainMenu.

#include "platform/core/game_object.h"

class MainMenu {
public:
    engine::Ref<engine::GameObject> Panel;
};
