#include "presentation/load_scene.h"

#include "persistence/game_manager.h"
#include "platform/data/reflect.h"
#include "platform/data/scene_manager.h"

void LoadScene::LoadGivenScene() {
    GameManager::Instance().CanThrowBall = false;
    engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single);
}

void LoadScene::Declare(engine::TypeBuilder<LoadScene>& type) {
    type.name("LoadScene").FIELD(sceneName).METHOD(LoadGivenScene);
}
