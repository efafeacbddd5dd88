// Scene loading and unloading: single and additive loads, reloads, asynchronous unloads, their
// notifications and the lifecycle of the scenes they replace.
#include "platform/data/scene_manager.h"

#include "data_test_support.h"

using namespace engine;
using namespace data_test;

namespace {

// Asks for a scene load from inside a frame, once.
class Loader : public Script {
public:
    int Scene = 0;
    void Update() override {
        if (asked) return;
        asked = true;
        SceneManager::LoadScene(Scene);
    }
    bool asked = false;
};

std::string sceneFile(const std::string& thing, const std::string& extra = "") {
    return R"({ "objects": [ { "name": ")" + thing + R"(", "components": [ { "type": "Probe" } )" + extra +
           R"( ] } ] })";
}

class SceneManagerTest : public DataTest {
protected:
    SceneManagerTest() {
        TypeRegistry::get().component<Loader>("Loader").field<&Loader::Scene>("Scene");
        write("ProjectSettings.json", R"({ "scenes": ["Scenes/Menu", "Scenes/Game", "Scenes/Extra"] })");
        write("Scenes/Menu.scene.json",
              sceneFile("MenuThing", R"(, { "type": "Loader", "fields": { "Scene": 1 } })"));
        write("Scenes/Game.scene.json", sceneFile("GameThing"));
        write("Scenes/Extra.scene.json", sceneFile("ExtraThing"));
        install();
        SceneManager::AddSceneLoadedListener([](Scene& s, LoadSceneMode mode) {
            calls().push_back("loaded " + s.name() +
                              (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
        SceneManager::AddSceneUnloadedListener(
            [](const SceneInfo& s) { calls().push_back("unloaded " + s.name); });
    }
    std::vector<std::string> loadedNames() {
        std::vector<std::string> out;
        for (int i = 0; i < SceneManager::sceneCount(); ++i)
            out.push_back(SceneManager::GetSceneAt(i)->name());
        return out;
    }
};

TEST_F(SceneManagerTest, SingleReplacesEverySceneAndAdditiveAddsOne) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Game").ok());
    SceneManager::LoadScene(2, LoadSceneMode::Additive);
    EXPECT_EQ(find("ExtraThing"), nullptr) << "a load waits for the end of the frame";
    step();
    EXPECT_EQ(loadedNames(), (std::vector<std::string>{"Game", "Extra"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game") << "an additive load keeps the active scene";
    EXPECT_EQ(find("ExtraThing")->scene()->buildIndex(), 2);

    step();
    calls().clear();
    SceneManager::LoadScene("Scenes/Menu");
    step();
    const std::vector<std::string> expected{
        "OnDisable GameThing",  "OnDestroy GameThing",  "unloaded Game",
        "OnDisable ExtraThing", "OnDestroy ExtraThing", "unloaded Extra",
        "Awake MenuThing",      "OnEnable MenuThing",   "loaded Menu single"};
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(loadedNames(), std::vector<std::string>{"Menu"});
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
}

TEST_F(SceneManagerTest, ALoadAskedForDuringAFrameHappensAtItsEnd) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0).ok());
    step();  // MenuThing's Loader asks for the game scene in its Update.
    EXPECT_EQ(find("MenuThing"), nullptr);
    ASSERT_NE(find("GameThing"), nullptr);
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "Start GameThing"), 0)
        << "the new scene starts next frame";
    step();
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "Start GameThing"), 1);
}

TEST_F(SceneManagerTest, ReloadBuildsTheSceneAgainAndUnloadWaitsForTheFrameEnd) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(1).ok());
    ASSERT_TRUE(SceneManager::LoadSceneNow(2, LoadSceneMode::Additive).ok());
    Ref<GameObject> before = find("GameThing");
    calls().clear();

    EXPECT_TRUE(SceneManager::UnloadSceneAsync(2));
    EXPECT_NE(find("ExtraThing"), nullptr) << "unloading is asynchronous";
    step();
    EXPECT_EQ(find("ExtraThing"), nullptr);
    EXPECT_EQ(loadedNames(), std::vector<std::string>{"Game"});
    EXPECT_FALSE(SceneManager::UnloadSceneAsync(1)) << "the last loaded scene stays";
    EXPECT_FALSE(SceneManager::UnloadSceneAsync(7));
    EXPECT_TRUE(log.contains("is the last one loaded", LogLevel::Error));

    // Reloading the first loaded scene by its name.
    SceneManager::LoadScene(SceneManager::GetSceneAt(0)->name());
    step();
    EXPECT_FALSE(before) << "the old objects are gone";
    EXPECT_NE(find("GameThing"), nullptr);
    SceneManager::Reload();
    step();
    const std::vector<std::string> expected{// Frame 1: both start; the unload happens at its end.
                                            "Start GameThing", "Start ExtraThing", "OnDisable ExtraThing",
                                            "OnDestroy ExtraThing", "unloaded Extra",
                                            // Frame 2: the load by name at its end.
                                            "OnDisable GameThing", "OnDestroy GameThing", "unloaded Game",
                                            "Awake GameThing", "OnEnable GameThing", "loaded Game single",
                                            // Frame 3: the new objects start; the reload at its end.
                                            "Start GameThing", "OnDisable GameThing", "OnDestroy GameThing",
                                            "unloaded Game", "Awake GameThing", "OnEnable GameThing",
                                            "loaded Game single"};
    EXPECT_EQ(calls(), expected);
}

TEST_F(SceneManagerTest, AFileOutsideTheBuildListLoadsAndReloadsByItsName) {
    write("Elsewhere/Fixture.scene.json", sceneFile("FixtureThing"));
    ASSERT_TRUE(SceneManager::LoadSceneFileNow(root / "Elsewhere/Fixture.scene.json").ok());
    Ref<GameObject> before = find("FixtureThing");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), -1);
    SceneManager::LoadScene("Fixture");
    step();
    EXPECT_FALSE(before);
    EXPECT_NE(find("FixtureThing"), nullptr);
}

// Reads, while it wakes, an object written after it in the same file.
class Peeker : public Script {
public:
    Ref<Probe> Target;
    void Awake() override {
        calls().push_back("Peeker saw " + (Target ? std::to_string(Target->Id) : std::string("nothing")));
    }
};

TEST_F(SceneManagerTest, ALoadBuildsEveryObjectAndReferenceBeforeAnyHookRuns) {
    TypeRegistry::get().component<Peeker>("Peeker").field<&Peeker::Target>("Target");
    write("Scenes/Order.scene.json", R"({ "objects": [
      { "name": "First", "components": [ { "type": "Peeker", "fields": { "Target": "Later/Child" } } ] },
      { "name": "Later", "components": [ { "type": "Probe" } ],
        "children": [ { "name": "Child", "components": [ { "type": "Probe", "fields": { "Id": 7 } } ] } ] } ] })");
    calls().clear();
    ASSERT_TRUE(SceneManager::LoadSceneFileNow(root / "Scenes/Order.scene.json").ok());
    step();
    const std::vector<std::string> expected{"Peeker saw 7", "Awake Later",    "OnEnable Later",
                                            "Awake Child",  "OnEnable Child", "loaded Order single",
                                            "Start Later",  "Start Child"};
    EXPECT_EQ(calls(), expected);
}

}  // namespace
