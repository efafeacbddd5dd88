#pragma once
// The failure screen of UMLevelFail and how long after the failure it appears.

#include "platform/core/game_object.h"

class LevelFail {
public:
    float delay = 1.5f;  // seconds, authored from 0 to 3
    engine::Ref<engine::GameObject> Panel;
};
