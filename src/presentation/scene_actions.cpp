#include "presentation/scene_actions.h"

#include "platform/data/reflect.h"

void SceneActions::OnSceneLoaded(engine::Scene&, engine::LoadSceneMode) {
    OnLevelLoaded.Invoke();
}

void SceneActions::OnSceneUnloaded(const engine::SceneInfo&) {
    OnLevelUnloaded.Invoke();
}

void SceneActions::OnEnable() {
    loadedListener = engine::SceneManager::AddSceneLoadedListener(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
    unloadedListener = engine::SceneManager::AddSceneUnloadedListener(
        [this](const engine::SceneInfo& scene) { OnSceneUnloaded(scene); });
}

void SceneActions::OnDisable() {
    engine::SceneManager::RemoveSceneLoadedListener(loadedListener);
    engine::SceneManager::RemoveSceneUnloadedListener(unloadedListener);
    loadedListener = unloadedListener = 0;
}

void SceneActions::Declare(engine::TypeBuilder<SceneActions>& type) {
    type.name("SceneActions").FIELD(OnLevelLoaded).FIELD(OnLevelUnloaded);
}
