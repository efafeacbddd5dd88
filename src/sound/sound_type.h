#pragma once
// The category of a sound: which mixer group its source plays through.

#include <cstdint>

enum class SoundType : int32_t { SFX = 0, UI = 1, Music = 2 };
