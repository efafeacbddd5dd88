#pragma once
// The player's phase, as the camera rig sees it.

#include <cstdint>

#include "platform/data/declare.h"

DECLARED_ENUM(PlayerState, MainMenu = 0, Running = 1, FinalMomentum = 2, Falling = 3, Complete = 4,
              Fail = 5, );
