#pragma once
// The player's phase, as the camera rig sees it.

#include <cstdint>

enum class PlayerState : int32_t {
    MainMenu = 0,
    Running = 1,
    FinalMomentum = 2,
    Falling = 3,
    Complete = 4,
    Fail = 5
};
