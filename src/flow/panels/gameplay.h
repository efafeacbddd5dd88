#pragma once
// The in-play screen of UMGameplay, with its level label.

#include <string>

#include "platform/core/game_object.h"
#include "platform/data/declare.h"
#include "platform/ui/text.h"

class Gameplay {
public:
    static void Declare(engine::TypeBuilder<Gameplay>& type);

    std::string LevelText = "Level :";  // Shown right before the level number.
    engine::Ref<engine::Text> levelNumber;
    engine::Ref<engine::GameObject> Panel;
};
