#pragma once
// The game-wide phase, announced on the state event and stored in game-state variables.

#include <cstdint>

#include "platform/data/declare.h"

DECLARED_ENUM(GameState, MainMenu = 0, Gameplay = 1, LevelComplete = 2, LevelFail = 3, Pause = 4, );
