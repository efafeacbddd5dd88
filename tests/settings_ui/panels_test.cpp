// The settings root's pause, the panel broadcast between panel buttons and panels, and the two
// on/off toggles.
#include <string>

#include "match/level_controller.h"
#include "persistence/game_manager.h"
#include "platform/core/time.h"
#include "platform/data/preferences.h"
#include "platform/services/services.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "settings_fixture.h"
#include "settings_ui/audio_setting.h"
#include "settings_ui/control_setting.h"
#include "settings_ui/setting_panel_button.h"
#include "settings_ui/settings.h"
#include "settings_ui/vibration_setting.h"
#include "sound/sound_manager.h"
#include "sound/sound_settings.h"

namespace {

using settings_test::SettingsTest;

class PanelsTest : public SettingsTest {
protected:
    // A panel on its own object with its content as a child.
    ControlSetting* MakePanel(const std::string& name, PanelIDs id) {
        engine::GameObject* holder = make(name);
        auto* panel = holder->AddComponent<ControlSetting>();
        panel->_panelIDs = id;
        panel->panel = make(name + "Content", holder);
        panel->setEnabled(false);  // enable again with the content in place, as a loaded scene does
        panel->setEnabled(true);
        return panel;
    }
    SettingPanelButton* MakeButton(PanelIDs id) {
        auto* button = make("Button")->AddComponent<SettingPanelButton>();
        button->panelID = id;
        button->settingBG = background;
        return button;
    }
    engine::GameObject* background = make("SettingBG");
};

TEST_F(PanelsTest, SettingsRootPausesTheMatchWhileEnabled) {
    auto* level = make("LevelController")->AddComponent<LevelController>();
    level->IsGamePlaying = true;
    engine::GameObject* screen = make("Settings");
    screen->SetActive(false);
    screen->AddComponent<Settings>();

    screen->SetActive(true);
    EXPECT_FALSE(level->IsGamePlaying);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    const double before = engine::Time::time();
    step(3);
    EXPECT_EQ(engine::Time::time(), before) << "game time stands still";

    screen->SetActive(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(PanelsTest, CloseResumesPlayUnlessTheMainMenuShows) {
    auto* level = make("LevelController")->AddComponent<LevelController>();
    level->MainMenue = make("MainMenu");
    auto* settings = make("Settings")->AddComponent<Settings>();

    settings->OnClose();
    EXPECT_FALSE(level->IsGamePlaying) << "main menu active";

    level->MainMenue->SetActive(false);
    settings->OnClose();
    EXPECT_TRUE(level->IsGamePlaying);
}

TEST_F(PanelsTest, ButtonOpensOnlyThePanelItNames) {
    ControlSetting* camera = MakePanel("CameraPanel", PanelIDs::Camera);
    ControlSetting* control = MakePanel("ControlPanel", PanelIDs::Control);
    EXPECT_FALSE(camera->panel->activeSelf()) << "content hidden when the panel is enabled";

    MakeButton(PanelIDs::Control)->OnClick();
    EXPECT_TRUE(control->panel->activeSelf());
    EXPECT_FALSE(camera->panel->activeSelf());
    EXPECT_FALSE(background->activeSelf());
    EXPECT_EQ(GameManager::Instance().settingBG.get(), background);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);

    control->Close();
    EXPECT_FALSE(control->panel->activeSelf());
    EXPECT_TRUE(background->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.f) << "closing a panel does not resume";
}

TEST_F(PanelsTest, DisabledPanelsStopListening) {
    ControlSetting* control = MakePanel("ControlPanel", PanelIDs::Control);
    control->setEnabled(false);
    EXPECT_TRUE(GameManager::Instance()._setting.empty());

    MakeButton(PanelIDs::Control)->OnClick();
    EXPECT_FALSE(control->panel->activeSelf());
    EXPECT_TRUE(background->activeSelf());
}

TEST_F(PanelsTest, ButtonWithoutListenersStillTakesTheBackgroundAndPauses) {
    ASSERT_TRUE(GameManager::Instance()._setting.empty());
    MakeButton(PanelIDs::Default3)->OnClick();
    EXPECT_EQ(GameManager::Instance().settingBG.get(), background);
    EXPECT_TRUE(background->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
}

TEST_F(PanelsTest, PanelClosedBeforeAnyButtonInThisSceneIgnoresTheGoneBackground) {
    ControlSetting* control = MakePanel("ControlPanel", PanelIDs::Control);
    engine::GameObject* oldBackground = make("OldBG");
    GameManager::Instance().settingBG = oldBackground;
    world.Destroy(oldBackground);
    step();  // the background of an earlier scene is gone

    control->Close();
    EXPECT_FALSE(control->panel->activeSelf());
}

class TogglesTest : public SettingsTest {
protected:
    template <class Toggle>
    // As a scene makes it: its fields are set before it is enabled.
    Toggle* MakeToggle() {
        engine::GameObject* object = make("Toggle");
        object->SetActive(false);
        auto* toggle = object->AddComponent<Toggle>();
        toggle->OnColor = engine::Color{0.f, 1.f, 0.f, 1.f};
        toggle->OffColor = engine::Color{1.f, 0.f, 0.f, 1.f};
        toggle->image = object->AddComponent<engine::Image>();
        toggle->_text = make("Label", object)->AddComponent<engine::Text>();
        object->SetActive(true);
        return toggle;
    }
    template <class Toggle>
    void ExpectLook(const Toggle& toggle, const engine::Color& color, const std::string& label) {
        EXPECT_EQ(toggle.image->color, color);
        EXPECT_EQ(toggle._text->text(), label);
    }
};

TEST_F(TogglesTest, VibrationFirstPressMutesAndSecondUnmutes) {
    auto* toggle = MakeToggle<VibrationSetting>();
    toggle->_text->setText("authored");
    ASSERT_FALSE(engine::Services::haptics().IsMuted());

    toggle->Toggle();
    ExpectLook(*toggle, toggle->OffColor, "OFF");
    EXPECT_FALSE(toggle->isOn);
    EXPECT_TRUE(engine::Services::haptics().IsMuted());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("mute_vibration", -1), 1);
    engine::Services::haptics().Pop();
    EXPECT_FALSE(engine::Services::haptics().requests().back().played);

    toggle->Toggle();
    ExpectLook(*toggle, toggle->OnColor, "ON");
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("mute_vibration", -1), 0);
}

TEST_F(TogglesTest, AudioFirstPressUnmutesAndSecondMutes) {
    auto settings = engine::CreateAsset<SoundSettings>();
    settings->mute = true;
    engine::GameObject* soundObject = make("SoundManager");
    soundObject->SetActive(false);
    soundObject->AddComponent<SoundManager>()->Settings = settings;
    soundObject->SetActive(true);
    auto* toggle = MakeToggle<AudioSetting>();
    ASSERT_TRUE(toggle->_soundManager);

    toggle->Toggle();
    ExpectLook(*toggle, toggle->OffColor, "OFF");
    EXPECT_FALSE(settings->isMute());

    toggle->Toggle();
    ExpectLook(*toggle, toggle->OnColor, "ON");
    EXPECT_TRUE(settings->isMute());
}

// Both settings are kept in the preference store; a toggle shows the stored state from its first
// frame, so one press always changes the setting (a muted vibration used to show "ON" after a
// restart and take two presses to unmute).
TEST_F(TogglesTest, TogglesShowTheStoredStateFromTheFirstFrame) {
    for (const bool muted : {true, false}) {
        SCOPED_TRACE(muted ? "muted" : "not muted");
        world.Clear();
        engine::PlayerPrefs::SetInt("mute_vibration", muted ? 1 : 0);
        engine::PlayerPrefs::SetInt(SoundSettings::kMuteKey, muted ? 1 : 0);
        restart();
        auto settings = engine::CreateAsset<SoundSettings>();
        make("SoundManager")->AddComponent<SoundManager>()->Settings = settings;

        auto* vibration = MakeToggle<VibrationSetting>();
        EXPECT_EQ(vibration->isOn, !muted) << "on: vibration plays";
        ExpectLook(*vibration, muted ? vibration->OffColor : vibration->OnColor, muted ? "OFF" : "ON");
        auto* sound = MakeToggle<AudioSetting>();
        EXPECT_EQ(sound->isOn, muted) << "on: the sound is muted";
        ExpectLook(*sound, muted ? sound->OnColor : sound->OffColor, muted ? "ON" : "OFF");

        vibration->Toggle();
        sound->Toggle();
        EXPECT_EQ(engine::Services::haptics().IsMuted(), !muted) << "one press changes the setting";
        EXPECT_EQ(settings->isMute(), !muted);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(SoundSettings::kMuteKey, -1), muted ? 0 : 1);
    }
}

TEST_F(TogglesTest, AudioWithoutSoundManagerOnlyChangesTheLook) {
    auto* toggle = MakeToggle<AudioSetting>();
    EXPECT_FALSE(toggle->_soundManager);
    toggle->Toggle();
    toggle->Toggle();
    ExpectLook(*toggle, toggle->OnColor, "ON");
}

}  // namespace
