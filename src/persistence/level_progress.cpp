#include "persistence/level_progress.h"

#include <algorithm>
#include <string>

#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "platform/core/log.h"

namespace LevelProgress {

namespace {
thread_local std::optional<int> g_runStartLevel;  // Per thread, as the run it belongs to.
}  // namespace

bool InRange(int64_t level) {
    return level >= kFirstLevel && level <= kMaxLevel;
}

int Clamp(int64_t level) {
    return static_cast<int>(std::clamp<int64_t>(level, kFirstLevel, kMaxLevel));
}

int Next(int level) {
    return Clamp(static_cast<int64_t>(level) + 1);
}

int LevelToPlay() {
    if (g_runStartLevel) return Clamp(*g_runStartLevel);
    const int saved = SaveLoad::Fetch<int>(SaveKeys::_level);
    if (InRange(saved)) return saved;
    const int level = Clamp(saved);
    engine::Log::Warning("the saved level " + std::to_string(saved) + " lies outside 1 to " +
                         std::to_string(kMaxLevel) + "; playing level " + std::to_string(level));
    return level;
}

void SetRunStartLevel(std::optional<int> level) {
    g_runStartLevel = level;
}

std::optional<int> RunStartLevel() {
    return g_runStartLevel;
}

void StoreLevel(int level) {
    g_runStartLevel.reset();
    SaveLoad::Save<int>(SaveKeys::_level.Key, Clamp(level));
}

}  // namespace LevelProgress
