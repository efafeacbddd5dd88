#pragma once
// The level number the game plays and stores. Level numbers run from 1 to kMaxLevel, the highest
// the --level option takes; nothing the game reads or computes leaves that range, so no level
// number ever wraps around (a re-signed save holding -2147483648 plays level 1, completing
// kMaxLevel stays at kMaxLevel).
//
// The run's start level (--level N) is a setting of the run, never a stored value: the level
// manager plays it instead of the saved level until the game stores a level number of its own (a
// win, the level entry, the progress reset). A run with --level therefore leaves the save file as
// it is until the game saves, and a win at --level 2 saves 3, as any win at level 2 does.

#include <cstdint>
#include <optional>

#include "platform/app/run_settings.h"

namespace LevelProgress {

inline constexpr int kFirstLevel = 1;
inline constexpr int kMaxLevel = engine::RunSettings::kMaxLevel;

bool InRange(int64_t level);
int Clamp(int64_t level);
// The level after `level`, held at kMaxLevel.
int Next(int level);

// The level the level manager sets up: the run's start level while it applies, otherwise the
// saved level, held within range (with a warning when the saved number lies outside).
int LevelToPlay();
// The run's start level (none: play the saved level).
void SetRunStartLevel(std::optional<int> level);
std::optional<int> RunStartLevel();
// Stores `level` (held within range) as the saved level number in memory; from now on the run's
// start level no longer applies. The caller writes the file (SaveLoad::SaveProgress).
void StoreLevel(int level);

}  // namespace LevelProgress
