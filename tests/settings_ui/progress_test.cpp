// The level entry and the progress reset of the settings screen, and the scene reload they ask
// for when the screen closes, on a scene loaded from its file.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "match/level_controller.h"
#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "platform/data/scene_manager.h"
#include "platform/ui/input_field.h"
#include "settings_fixture.h"
#include "settings_ui/level_number.h"
#include "settings_ui/reset_data.h"
#include "settings_ui/settings.h"

namespace {

// The settings screen (open, so the game is paused) with its level entry and reset button,
// beside a level controller (with the two crowd leaders it requires) whose main menu is hidden.
constexpr const char* kScreenScene = R"({
  "objects": [
    {"name": "LevelController",
     "components": [{"type": "LevelController", "fields": {
       "MainMenue": "MainMenu", "PlayerController": "Player", "AIController": "Opponent"}}]},
    {"name": "Player", "components": [{"type": "PlayerController"}]},
    {"name": "Opponent", "components": [{"type": "PlayerController"}]},
    {"name": "MainMenu", "active": false},
    {"name": "Settings", "components": [{"type": "Settings"}],
     "children": [
       {"name": "LevelEntry", "components": [
         {"type": "LevelNumber"},
         {"type": "InputField", "fields": {
           "contentType": "IntegerNumber",
           "onValueChanged": [{"target": "Settings/LevelEntry", "component": "LevelNumber",
                          "method": "OnValueChanged", "dynamic": true}]}}]},
       {"name": "Reset", "components": [{"type": "ResetData"}]}
     ]}
  ]
})";

class ProgressTest : public settings_test::SettingsTest {
protected:
    ProgressTest() {
        write("Scenes/Screen.scene.json", kScreenScene);
        listener = engine::SceneManager::AddSceneLoadedListener(
            [this](engine::Scene&, engine::LoadSceneMode) { ++loads; });
    }
    ~ProgressTest() override { engine::SceneManager::RemoveSceneLoadedListener(listener); }

    // Loads the screen and lets its components start; `loads` counts the reloads from here.
    void Open() {
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0).ok());
        step();
        loads = 0;
    }
    static Settings* Screen() { return engine::World::current().FindObjectOfType<Settings>(); }
    static void StoreLevel(int level) {
        SaveLoad::Save<int>(SaveKeys::_level.Key, level);
        SaveLoad::SaveProgress();
    }
    static int StoredLevel() { return SaveLoad::Fetch(SaveKeys::_level); }

    int listener = 0;
    int loads = 0;
};

TEST_F(ProgressTest, TypedLevelIsSavedAndClosingReloadsOnce) {
    Open();
    auto* entry = world.Find("LevelEntry")->GetComponent<engine::InputField>();
    entry->typeText("4");
    entry->typeText("2");  // every keystroke notifies; each number that parses is stored
    EXPECT_EQ(StoredLevel(), 42);
    EXPECT_NE(saveText().find(R"({\"Value\":[42]})"), std::string::npos) << "written to the file at once";
    engine::Ref<Settings> before = Screen();
    EXPECT_TRUE(before->hasToReload);

    before->OnClose();
    EXPECT_FALSE(before->hasToReload);
    step();
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(before) << "the old screen went with its scene";
    ASSERT_NE(Screen(), nullptr);
    EXPECT_FALSE(Screen()->hasToReload);

    Screen()->OnClose();
    step();
    EXPECT_EQ(loads, 1) << "nothing changed since the reload";
    EXPECT_TRUE(LevelController::Instance->IsGamePlaying) << "main menu hidden: play resumes";
}

TEST_F(ProgressTest, ClosingWithoutChangesDoesNotReload) {
    Open();
    Screen()->OnClose();
    step();
    EXPECT_EQ(loads, 0);
}

// Text that is not a level number (a whole number from 1 to the highest level) is ignored:
// nothing stored, no reload.
TEST_F(ProgressTest, LevelTextIsStoredOnlyWhenItIsALevelNumber) {
    struct Case {
        std::string text;
        bool accepted;
        int level;
    };
    const std::vector<Case> cases = {
        {"7", true, 7},
        {"  12\t", true, 12},
        {"+3", true, 3},
        {"007", true, 7},
        {"1000000", true, 1000000},  // the highest level
        // Whole numbers that are not levels.
        {"0", false, 0},
        {"-2", false, 0},
        {"1000001", false, 0},
        {"2147483647", false, 0},
        {"-2147483648", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {"4a", false, 0},
        {"4.0", false, 0},
        {"1e3", false, 0},
        {"0x10", false, 0},
        {"1 2", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"+-1", false, 0},
        {"--1", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {std::string(300, '9'), false, 0},
        {"\xd9\xa3", false, 0},  // a digit of another script
        {std::string("5\0", 2), false, 0},
    };
    Open();
    auto* entry = world.Find("LevelEntry")->GetComponent<LevelNumber>();
    for (const Case& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        StoreLevel(5);
        Screen()->hasToReload = false;
        entry->OnValueChanged(c.text);
        EXPECT_EQ(StoredLevel(), c.accepted ? c.level : 5);
        EXPECT_EQ(Screen()->hasToReload, c.accepted);
    }
}

TEST_F(ProgressTest, ResetReturnsToLevelOneAndKeepsOtherStoredValues) {
    StoreLevel(5);
    const glm::vec3 offset{1.f, 2.f, 3.f};
    SaveLoad::Save("Camera_defaultOffset", offset);
    SaveLoad::SaveProgress();
    Open();

    world.Find("Reset")->GetComponent<ResetData>()->ResetFullGame();
    EXPECT_TRUE(Screen()->hasToReload);
    const std::string file = saveText();
    EXPECT_NE(file.find(R"({\"Value\":[1]})"), std::string::npos);
    EXPECT_NE(file.find("Camera_defaultOffset"), std::string::npos);

    Screen()->OnClose();
    step();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(StoredLevel(), 1);
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::Keys<glm::vec3>("Camera_defaultOffset", glm::vec3(0.f))), offset);
}

}  // namespace
