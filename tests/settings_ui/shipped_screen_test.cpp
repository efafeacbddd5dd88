// The settings screen of the shipped game scene, played through taps and typing on the real
// input path: it opens over the main menu and pauses, its panels open and close, and a typed
// level is played after the screen closes.
#include <string>

#include "e2e/engine_run.h"
#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "platform/core/time.h"
#include "platform/input/input_event.h"
#include "platform/ui/rect_transform.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets";

class ShippedScreenTest : public e2e::EngineRun {
protected:
    ShippedScreenTest() : EngineRun(kAssets) {}

    engine::GameObject& At(const std::string& path) const {
        engine::Transform* found = Find("SettingsScreen")->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
    void Tap(const std::string& path) {
        systems->script.tap(At(path).GetComponent<engine::RectTransform>()->screenRect().center())
            .nextFrame();
        step(2);
    }
    bool Showing(const std::string& path) const { return At(path).activeInHierarchy(); }
};

TEST_F(ShippedScreenTest, OpensOverTheMainMenuPausesAndSwitchesPanels) {
    Load();
    ASSERT_FALSE(HasFatalFailure());
    Tap("GearButton");
    EXPECT_TRUE(Showing("Screen/Background"));
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_FALSE(GameManager::Instance().isPlaying) << "the tap did not reach the tap-to-play control";

    Tap("Screen/Background/ControlsButton");
    EXPECT_TRUE(Showing("ControlPanel/Content"));
    EXPECT_FALSE(Showing("Screen/Background"));
    EXPECT_FALSE(Showing("CameraPanel/Content"));

    Tap("ControlPanel/Content/ResetButton");
    EXPECT_EQ(GameManager::Instance().MovementSpeed(), 7.f);
    Tap("ControlPanel/Content/CloseButton");
    EXPECT_FALSE(Showing("ControlPanel/Content"));
    EXPECT_TRUE(Showing("Screen/Background"));
    EXPECT_EQ(player->MovementSpeed, 7.f) << "the launcher took up the new values";

    Tap("Screen/Background/CloseButton");
    EXPECT_FALSE(Showing("Screen"));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(Shown("MainMenuPanel"));
    EXPECT_FALSE(level->IsGamePlaying) << "the main menu still shows";
}

TEST_F(ShippedScreenTest, TypedLevelIsPlayedAfterTheScreenCloses) {
    Load();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Shown("Level 1"));
    Tap("GearButton");
    Tap("Screen/Background/LevelRow/Entry");
    systems->script.type("3").key(engine::Key::Enter).nextFrame();
    step(2);
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 3);

    const engine::Ref<LevelController> before = level;
    Tap("Screen/Background/CloseButton");
    EXPECT_FALSE(before) << "the scene was loaded again";
    EXPECT_TRUE(Shown("Level 3"));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace
