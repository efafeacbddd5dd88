#include "persistence/game_manager.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/data/data_folder.h"
#include "platform/data/preferences.h"

namespace {

struct TuningValue {
    const char* key;     // preference key, the property's name
    float defaultValue;  // read while the key is absent
    GameManager::TuningRange range;
};

// Every tuning value in one table: its key, its default and its range. The settings sliders take
// their ranges from here too.
constexpr std::array<TuningValue, 6> kTuning{{
    {"MovementSpeed", 5.f, {1.f, 15.f}},
    {"HorizontalSpeedValue", 0.48f, {0.1f, 2.f}},
    {"VerticalSpeedValue", 0.79f, {0.1f, 2.f}},
    {"VerticalHeightValue", 0.6f, {0.1f, 1.f}},
    {"DistanceToThrow", 12.f, {4.f, 30.f}},
    {"CameraPos", 0.f, {0.f, 3.f}},
}};

const TuningValue& entry(GameManager::Tuning tuning) {
    return kTuning[static_cast<size_t>(tuning)];
}

// A stored value outside its range (the preference file is the player's, and may be edited) is
// read as the nearest value inside it, with one warning per value.
float clampRead(GameManager::Tuning tuning, float stored) {
    // Once per value and data folder (a run has one), kept by the world.
    struct Warned {
        std::array<bool, kTuning.size()> values{};
        uint32_t folder = 0;
    };
    Warned& w = engine::World::current().slot<Warned>();
    if (w.folder != engine::DataFolder::generation()) {
        w.values.fill(false);
        w.folder = engine::DataFolder::generation();
    }
    auto& warned = w.values;
    const TuningValue& t = entry(tuning);
    float value = stored;
    if (std::isnan(stored))
        value = t.defaultValue;
    else if (stored < t.range.min)
        value = t.range.min;
    else if (stored > t.range.max)
        value = t.range.max;
    bool& once = warned[static_cast<size_t>(tuning)];
    if (value != stored && !once) {
        once = true;
        engine::Log::Warning(std::string("preference ") + t.key + " holds " + std::to_string(stored) +
                             ", outside " + std::to_string(t.range.min) + " to " +
                             std::to_string(t.range.max) + "; using " + std::to_string(value));
    }
    return value;
}

float readFloat(GameManager::Tuning tuning) {
    return clampRead(tuning, GameManager::Stored(tuning));
}
void writeFloat(GameManager::Tuning tuning, float value) {
    engine::PlayerPrefs::SetFloat(entry(tuning).key, value);
}

}  // namespace

GameManager& GameManager::Instance() {
    return engine::World::current().slot<GameManager>();
}

GameManager::TuningRange GameManager::Range(Tuning tuning) {
    return entry(tuning).range;
}

float GameManager::Stored(Tuning tuning) {
    const TuningValue& t = entry(tuning);
    if (tuning == Tuning::CameraPos)
        return static_cast<float>(engine::PlayerPrefs::GetInt(t.key, static_cast<int>(t.defaultValue)));
    return engine::PlayerPrefs::GetFloat(t.key, t.defaultValue);
}

float GameManager::MovementSpeed() const {
    return readFloat(Tuning::MovementSpeed);
}
void GameManager::MovementSpeed(float value) {
    writeFloat(Tuning::MovementSpeed, value);
}

float GameManager::HorizontalSpeedValue() const {
    return readFloat(Tuning::HorizontalSpeedValue);
}
void GameManager::HorizontalSpeedValue(float value) {
    writeFloat(Tuning::HorizontalSpeedValue, value);
}

float GameManager::VerticalSpeedValue() const {
    return readFloat(Tuning::VerticalSpeedValue);
}
void GameManager::VerticalSpeedValue(float value) {
    writeFloat(Tuning::VerticalSpeedValue, value);
}

float GameManager::VerticalHeightValue() const {
    return readFloat(Tuning::VerticalHeightValue);
}
void GameManager::VerticalHeightValue(float value) {
    writeFloat(Tuning::VerticalHeightValue, value);
}

float GameManager::DistanceToThrow() const {
    return readFloat(Tuning::DistanceToThrow);
}
void GameManager::DistanceToThrow(float value) {
    writeFloat(Tuning::DistanceToThrow, value);
}

int GameManager::CameraPos() const {
    return static_cast<int>(readFloat(Tuning::CameraPos));
}
void GameManager::CameraPos(int value) {
    engine::PlayerPrefs::SetInt(entry(Tuning::CameraPos).key, value);
}
