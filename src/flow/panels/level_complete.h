#pragma once
// The completion screen of UMLevelComplete and how long after the completion it appears.

#include "platform/core/game_object.h"
#include "platform/data/declare.h"

class LevelComplete {
public:
    static void Declare(engine::TypeBuilder<LevelComplete>& type);

    float delay = 1.5f;  // seconds, authored from 0 to 3
    engine::Ref<engine::GameObject> Panel;
};
