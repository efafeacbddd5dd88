#include "presentation/scene_change.h"

void SceneChange::LoadScene() {
    engine::SceneManager::LoadScene(SceneBuildIndex, mode);
}

void SceneChange::UnloadScene() {
    engine::SceneManager::UnloadSceneAsync(SceneBuildIndex);
}
