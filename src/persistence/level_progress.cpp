#include "persistence/level_progress.h"

#include <algorithm>
#include <string>

#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace LevelProgress {

namespace {
// The start level of the run in one world.
struct RunStart {
    std::optional<int> level;
};
std::optional<int>& runStartLevel() {
    return engine::World::current().slot<RunStart>().level;
}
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
    if (const std::optional<int>& start = runStartLevel()) return Clamp(*start);
    const int saved = SaveLoad::Fetch<int>(SaveKeys::_level);
    if (InRange(saved)) return saved;
    const int level = Clamp(saved);
    engine::Log::Warning("the saved level " + std::to_string(saved) + " lies outside 1 to " +
                         std::to_string(kMaxLevel) + "; playing level " + std::to_string(level));
    return level;
}

void SetRunStartLevel(std::optional<int> level) {
    runStartLevel() = level;
}

std::optional<int> RunStartLevel() {
    return runStartLevel();
}

void StoreLevel(int level) {
    runStartLevel().reset();
    SaveLoad::Save<int>(SaveKeys::_level.Key, Clamp(level));
}

}  // namespace LevelProgress
