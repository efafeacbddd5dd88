#pragma once
// The category of a sound: which mixer group its source plays through.

#include "platform/data/declare.h"

DECLARED_ENUM(SoundType, SFX = 0, UI = 1, Music = 2);
