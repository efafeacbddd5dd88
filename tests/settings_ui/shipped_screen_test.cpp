// The settings screen of the shipped game scene, played through taps and typing on the real
// input path: it opens over the main menu and pauses, its panels open and close, and a typed
// level is played after the screen closes.
#include <string>

#include "e2e/engine_run.h"
#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "platform/core/time.h"
#include "platform/data/preferences.h"
#include "platform/input/input_event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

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

TEST_F(ShippedScreenTest, MuteToggleShowsItsStateInTheSpeakerIcon) {
    Load();
    ASSERT_FALSE(HasFatalFailure());
    Tap("GearButton");
    const auto label = [&] {
        return At("Screen/Background/MuteRow/Toggle/Label").GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(label(), "OFF");
    EXPECT_TRUE(Showing("Screen/Background/MuteRow/Icon/Waves"));
    EXPECT_FALSE(Showing("Screen/Background/MuteRow/Icon/Cross"));
    Tap("Screen/Background/MuteRow/Toggle");
    EXPECT_EQ(label(), "ON") << "ON on the mute toggle means muted";
    EXPECT_TRUE(Showing("Screen/Background/MuteRow/Icon/Cross")) << "a muted speaker is crossed out";
    EXPECT_FALSE(Showing("Screen/Background/MuteRow/Icon/Waves"));
    Tap("Screen/Background/MuteRow/Toggle");
    EXPECT_EQ(label(), "OFF");
    EXPECT_TRUE(Showing("Screen/Background/MuteRow/Icon/Waves"));
    EXPECT_FALSE(Showing("Screen/Background/MuteRow/Icon/Cross"));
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

// Opening every panel of the screen and closing it again without a change writes neither the save
// file nor the preference file (their sliders set up to what is stored), and leaves the toggles'
// settings as they were.
TEST_F(ShippedScreenTest, OpeningAndClosingEveryPanelWithoutChangesWritesNothing) {
    SaveLoad::Save<int>(SaveKeys::_level.Key, 2);
    SaveLoad::Save("Camera_defaultOffset", glm::vec3(1.f, 8.f, -12.f));
    SaveLoad::Save("Camera_defaultRotation", glm::vec3(5.f, -4.f, 0.f));
    SaveLoad::SaveProgress();
    GameManager::Instance().MovementSpeed(6.f);
    engine::PlayerPrefs::SetInt("mute_vibration", 1);
    restart();
    const std::string save = fileVersion(saveFile());
    const std::string prefs = fileVersion(prefsFile());

    Load();
    ASSERT_FALSE(HasFatalFailure());
    Tap("GearButton");
    EXPECT_EQ(At("Screen/Background/VibrationRow/Toggle/Label").GetComponent<engine::Text>()->text(), "OFF")
        << "the stored vibration mute shows from the first frame";
    Tap("Screen/Background/ControlsButton");
    EXPECT_EQ(At("ControlPanel/Content/MovementSpeed/Slider").GetComponent<engine::Slider>()->value(), 6.f);
    Tap("ControlPanel/Content/CloseButton");
    Tap("Screen/Background/CameraButton");
    EXPECT_TRUE(Showing("CameraPanel/Content"));
    Tap("CameraPanel/Content/CloseButton");
    Tap("Screen/Background/CloseButton");
    EXPECT_FALSE(Showing("Screen"));

    EXPECT_EQ(fileVersion(saveFile()), save) << "the save file was written";
    EXPECT_EQ(fileVersion(prefsFile()), prefs) << "the preference file was written";
    EXPECT_TRUE(engine::Services::haptics().IsMuted());
}

}  // namespace
