#include "presentation/scene_change.h"

#include "platform/data/reflect.h"

void SceneChange::LoadScene() {
    engine::SceneManager::LoadScene(SceneBuildIndex, mode);
}

void SceneChange::UnloadScene() {
    engine::SceneManager::UnloadSceneAsync(SceneBuildIndex);
}

void SceneChange::Declare(engine::TypeBuilder<SceneChange>& type) {
    type.name("SceneChange").FIELD(SceneBuildIndex).FIELD(mode).METHOD(LoadScene).METHOD(UnloadScene);
}
