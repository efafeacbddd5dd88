#include "persistence/game_manager.h"

#include <memory>

#include "platform/data/preferences.h"

namespace {

constexpr float kDefaultMovementSpeed = 5.f;
constexpr float kDefaultHorizontalSpeedValue = 0.48f;
constexpr float kDefaultVerticalSpeedValue = 0.79f;
constexpr float kDefaultVerticalHeightValue = 0.6f;
constexpr float kDefaultDistanceToThrow = 12.f;
constexpr int kDefaultCameraPos = 0;

float readFloat(const char* key, float fallback) {
    return engine::PlayerPrefs::GetFloat(key, fallback);
}
void writeFloat(const char* key, float value) {
    engine::PlayerPrefs::SetFloat(key, value);
}

}  // namespace

GameManager& GameManager::Instance() {
    static thread_local std::unique_ptr<GameManager> instance;  // One per running world's thread.
    if (!instance) instance.reset(new GameManager());
    return *instance;
}

float GameManager::MovementSpeed() const {
    return readFloat("MovementSpeed", kDefaultMovementSpeed);
}
void GameManager::MovementSpeed(float value) {
    writeFloat("MovementSpeed", value);
}

float GameManager::HorizontalSpeedValue() const {
    return readFloat("HorizontalSpeedValue", kDefaultHorizontalSpeedValue);
}
void GameManager::HorizontalSpeedValue(float value) {
    writeFloat("HorizontalSpeedValue", value);
}

float GameManager::VerticalSpeedValue() const {
    return readFloat("VerticalSpeedValue", kDefaultVerticalSpeedValue);
}
void GameManager::VerticalSpeedValue(float value) {
    writeFloat("VerticalSpeedValue", value);
}

float GameManager::VerticalHeightValue() const {
    return readFloat("VerticalHeightValue", kDefaultVerticalHeightValue);
}
void GameManager::VerticalHeightValue(float value) {
    writeFloat("VerticalHeightValue", value);
}

float GameManager::DistanceToThrow() const {
    return readFloat("DistanceToThrow", kDefaultDistanceToThrow);
}
void GameManager::DistanceToThrow(float value) {
    writeFloat("DistanceToThrow", value);
}

int GameManager::CameraPos() const {
    return engine::PlayerPrefs::GetInt("CameraPos", kDefaultCameraPos);
}
void GameManager::CameraPos(int value) {
    engine::PlayerPrefs::SetInt("CameraPos", value);
}
