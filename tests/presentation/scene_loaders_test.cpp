// The two components that load scenes: the game-scene reload behind the end screens' controls,
// and the build-index loader and unloader.
#include "kit_fixture.h"
#include "persistence/game_manager.h"
#include "presentation/load_scene.h"
#include "presentation/scene_change.h"

namespace {

using kit_test::KitTest;

// Calls the two scene-loading components and compares the list of loaded scenes after a step,
// since their requests take effect there and not at the call. This test starts in build index 1
// and names "Extra", so ending in "Level" proves that the name is ignored.
TEST_F(KitTest, LoadGivenSceneStopsThrowingAndReloadsBuildIndexZeroWhateverItsName) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(1).ok());
    auto* loader = world.CreateGameObject("Retry")->AddComponent<LoadScene>();
    EXPECT_EQ(loader->sceneName, "GameScene");
    loader->sceneName = "Extra";
    GameManager::Instance().CanThrowBall = true;
    loader->LoadGivenScene();
    EXPECT_FALSE(GameManager::Instance().CanThrowBall) << "cleared before the load";
    step();
    EXPECT_EQ(loadedScenes(), std::vector<std::string>{"Level"});
}

TEST_F(KitTest, SceneChangeLoadsByBuildIndexInItsModeAndUnloadsLater) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0).ok());
    auto* change = world.CreateGameObject("Change")->AddComponent<SceneChange>();
    change->SceneBuildIndex = 1;
    change->mode = engine::LoadSceneMode::Additive;
    // Additive mode keeps "Level" loaded beside the new scene, which lets the unloading below
    // remove "Extra" alone.
    change->LoadScene();
    step();
    EXPECT_EQ(loadedScenes(), (std::vector<std::string>{"Level", "Extra"}));

    change->UnloadScene();
    EXPECT_EQ(loadedScenes().size(), 2u) << "unloading returns at once";
    step();
    EXPECT_EQ(loadedScenes(), std::vector<std::string>{"Level"});
}

}  // namespace
