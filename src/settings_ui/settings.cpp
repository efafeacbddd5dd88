#include "settings_ui/settings.h"

#include "match/level_controller.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/data/reflect.h"
#include "platform/data/scene_manager.h"

namespace {

void ReloadActiveScene() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active == nullptr) return;
    // A scene started from a file outside the build list has no build index: reload its file.
    if (active->buildIndex() >= 0)
        engine::SceneManager::LoadScene(active->buildIndex(), engine::LoadSceneMode::Single);
    else
        engine::SceneManager::Reload();
}

}  // namespace

void Settings::OnEnable() {
    if (LevelController* level = LevelController::Instance.get()) level->IsGamePlaying = false;
    engine::Time::setTimeScale(0.f);
}

void Settings::OnDisable() {
    engine::Time::setTimeScale(1.f);
}

void Settings::OnClose() {
    if (hasToReload) {
        ReloadActiveScene();
        hasToReload = false;
    }
    LevelController* level = LevelController::Instance.get();
    if (level == nullptr) return;
    const engine::GameObject* mainMenu = level->MainMenue.get();
    if (mainMenu == nullptr || !mainMenu->activeSelf()) level->IsGamePlaying = true;
}

void Settings::Declare(engine::TypeBuilder<Settings>& type) {
    type.name("Settings").FIELD(hasToReload).METHOD(OnClose);
}
