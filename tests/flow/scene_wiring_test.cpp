// The state screens as a level file wires them: assets by path, panels and labels by object
// path, and a trigger entry on the state event whose response calls each reaction by name.
#include <memory>
#include <string>

#include "core/game_state_variable.h"
#include "flow/test_controls/testing.h"
#include "game_types.h"
#include "persistence/temp_data_folder.h"
#include "platform/app/register_engine_types.h"
#include "platform/data/data_layer.h"
#include "platform/data/reflect.h"
#include "platform/data/scene_manager.h"
#include "platform/services/services.h"
#include "platform/ui/text.h"

namespace {

constexpr const char* kScene = R"({ "objects": [
  { "name": "MainMenuPanel" },
  { "name": "GameplayPanel", "children": [ { "name": "LevelLabel", "components": [ { "type": "Text" } ] } ] },
  { "name": "LevelCompletePanel", "active": false },
  { "name": "Reactions", "components": [
    { "type": "UMMainMenu", "fields": { "_mainMenu": { "Panel": "MainMenuPanel" } } },
    { "type": "UMGameplay", "fields": {
        "_startLevel": { "UseConstant": false, "Variable": "Variables/Level" },
        "_gameplay": { "LevelText": "Level ", "levelNumber": "GameplayPanel/LevelLabel", "Panel": "GameplayPanel" } } },
    { "type": "UMLevelComplete", "fields": { "_levelComplete": { "delay": 0.5, "Panel": "LevelCompletePanel" } } },
    { "type": "LMGameplay", "fields": { "_startLevel": { "UseConstant": false, "Variable": "Variables/Level" } } },
    { "type": "UpdateGameStateVariable", "fields": {
        "_gameState": { "UseConstant": false, "Variable": "Variables/State" } } },
    { "type": "GameEventTrigger", "fields": { "events": [ { "name": "state", "gameEvent": "Events/GameState",
        "response": [
          { "target": "Reactions", "component": "UMMainMenu", "method": "OnEventRaisedCallback", "dynamic": true },
          { "target": "Reactions", "component": "UMGameplay", "method": "OnEventRaisedCallback", "dynamic": true },
          { "target": "Reactions", "component": "UMLevelComplete", "method": "OnEventRaisedCallback", "dynamic": true },
          { "target": "Reactions", "component": "LMGameplay", "method": "OnEventRaisedCallback", "dynamic": true },
          { "target": "Reactions", "component": "UpdateGameStateVariable", "method": "OnEventRaisedCallback",
            "dynamic": true } ] } ] } } ] },
  { "name": "UI", "components": [
    { "type": "MainMenuUI", "fields": { "_gameStateEvent": "Events/GameState" } },
    { "type": "testing", "fields": { "gameEvent": "Events/GameState" } } ] } ] })";

class SceneWiringTest : public persistence_test::TempDataFolderTest {
protected:
    SceneWiringTest() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        engine::Services::Provide(std::make_unique<engine::Analytics>());
        write("Events/GameState.asset.json", R"({ "type": "GameEvent" })");
        write("Variables/Level.asset.json", R"({ "type": "IntVariable", "fields": { "_defaultValue": 3 } })");
        write("Variables/State.asset.json",
              R"({ "type": "GameStateVariable", "fields": { "_defaultValue": "Pause" } })");
        write("Scenes/Game.scene.json", kScene);
        data = engine::InstallDataLayer(world, assets);
    }
    ~SceneWiringTest() override { data.reset(); }

    void write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((assets / file).parent_path());
        engine::files::WriteFileAtomic(assets / file, text);
    }
    // Inactive objects too (the world's own search skips them).
    engine::GameObject* find(const std::string& name) const {
        for (engine::GameObject* o : world.objects())
            if (o != nullptr && o->name() == name) return o;
        return nullptr;
    }

    std::filesystem::path assets = folder / "assets";
    std::unique_ptr<engine::DataLayer> data;
};

TEST_F(SceneWiringTest, LoadedSceneReactsToTheStatesItsControlsRaise) {
    const engine::SceneLoadResult loaded =
        engine::SceneManager::LoadSceneFileNow(assets / "Scenes/Game.scene.json");
    ASSERT_TRUE(loaded.ok()) << loaded.errors.text();
    const auto state = data->assets().Load<GameStateVariable>("Variables/State");
    EXPECT_EQ(state->Value(), GameState::MainMenu) << "the main menu announced itself when created";
    EXPECT_FALSE(find("GameplayPanel")->activeSelf());

    auto* controls = find("UI")->GetComponent<test_controls::testing>();
    ASSERT_TRUE(engine::CallMethod(*controls, "TapToPlay", {}));
    EXPECT_EQ(state->Value(), GameState::Gameplay);
    EXPECT_FALSE(find("MainMenuPanel")->activeSelf());
    EXPECT_TRUE(find("GameplayPanel")->activeSelf());
    EXPECT_EQ(find("LevelLabel")->GetComponent<engine::Text>()->text(), "Level 3");
    EXPECT_EQ(engine::Services::analytics().events().back().id, "level-start-3");

    ASSERT_TRUE(engine::CallMethod(*controls, "Levelcomplete", {}));
    EXPECT_FALSE(find("GameplayPanel")->activeSelf());
    step(24);
    EXPECT_FALSE(find("LevelCompletePanel")->activeSelf());
    step(2);
    EXPECT_TRUE(find("LevelCompletePanel")->activeSelf());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

}  // namespace
