#pragma once
// The failure screen of UMLevelFail and how long after the failure it appears.

#include "platform/core/game_object.h"
#include "platform/data/declare.h"

class LevelFail {
public:
    static void Declare(engine::TypeBuilder<LevelFail>& type);

    float delay = 1.5f;  // seconds, authored from 0 to 3
    engine::Ref<engine::GameObject> Panel;
};
