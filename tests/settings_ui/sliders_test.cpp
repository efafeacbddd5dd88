// Sliders bound to the game manager's tuning values, the control panel's reset and close, and
// the number forms of the slider labels.
#include <climits>
#include <string>
#include <vector>

#include "match/level_controller.h"
#include "match/player_controller.h"
#include "persistence/game_manager.h"
#include "platform/data/preferences.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "settings_fixture.h"
#include "settings_ui/control_setting.h"
#include "settings_ui/number_format.h"
#include "settings_ui/slider_binder.h"
#include "throwing/aim_triggered.h"
#include "throwing/trajectory.h"

namespace {

class SlidersTest : public settings_test::SettingsTest {
protected:
    // A binder with its slider (range 0 to 20, value-changed bound to ValueChange) and labels.
    SliderBinder* MakeBinder(const std::string& name = "Binder") {
        engine::GameObject* object = make(name);
        auto* binder = object->AddComponent<SliderBinder>();
        auto* slider = make("Slider", object)->AddComponent<engine::Slider>();
        slider->setMaxValue(20.f);
        slider->onValueChanged.AddListener([binder](const float& v) { binder->ValueChange(v); });
        binder->slider = slider;
        binder->nameText = make("Name", object)->AddComponent<engine::Text>();
        binder->valueText = make("Value", object)->AddComponent<engine::Text>();
        return binder;
    }
};

TEST_F(SlidersTest, EachFlagWritesItsTuningValue) {
    struct Case {
        bool SliderBinder::*flag;
        const char* key;
    };
    const std::vector<Case> cases = {
        {&SliderBinder::IsVerticalSpeed, "VerticalSpeedValue"},
        {&SliderBinder::IsHorizontalSpeed, "HorizontalSpeedValue"},
        {&SliderBinder::IsVerticalHeight, "VerticalHeightValue"},
        {&SliderBinder::IsMovementSpeed, "MovementSpeed"},
        {&SliderBinder::IsGateDetector, "DistanceToThrow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SliderBinder* binder = MakeBinder();
        binder->*c.flag = true;
        binder->slider->setValue(13.25f);
        EXPECT_EQ(engine::PlayerPrefs::GetFloat(c.key, -1.f), 13.25f);
        EXPECT_EQ(binder->valueText->text(), "13.25");
        engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(SlidersTest, TheFirstFlagInDeclarationOrderWins) {
    SliderBinder* binder = MakeBinder();
    binder->IsMovementSpeed = true;
    binder->IsVerticalHeight = true;
    binder->IsCameraPos = true;
    binder->ValueChange(0.5f);
    EXPECT_EQ(GameManager::Instance().VerticalHeightValue(), 0.5f);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("MovementSpeed"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("CameraPos"));
}

// The game manager holds each tuning value's range; a bound slider takes it from there when it
// starts, so the slider offers exactly what the game will use. A stored value outside the range
// shows (and is used) as the nearest end, and setting up a slider to the stored value stores
// nothing new.
TEST_F(SlidersTest, EachBoundSliderTakesItsRangeFromTheGameManager) {
    struct Case {
        bool SliderBinder::*flag;
        GameManager::Tuning tuning;
        const char* key;
    };
    const std::vector<Case> cases = {
        {&SliderBinder::IsVerticalSpeed, GameManager::Tuning::VerticalSpeedValue, "VerticalSpeedValue"},
        {&SliderBinder::IsHorizontalSpeed, GameManager::Tuning::HorizontalSpeedValue, "HorizontalSpeedValue"},
        {&SliderBinder::IsVerticalHeight, GameManager::Tuning::VerticalHeightValue, "VerticalHeightValue"},
        {&SliderBinder::IsMovementSpeed, GameManager::Tuning::MovementSpeed, "MovementSpeed"},
        {&SliderBinder::IsGateDetector, GameManager::Tuning::DistanceToThrow, "DistanceToThrow"},
        {&SliderBinder::IsCameraPos, GameManager::Tuning::CameraPos, "CameraPos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const GameManager::TuningRange range = GameManager::Range(c.tuning);
        SliderBinder* inside = MakeBinder("Inside");
        inside->*c.flag = true;
        const std::string before = fileVersion(prefsFile());
        step();
        EXPECT_EQ(inside->slider->minValue(), range.min);
        EXPECT_EQ(inside->slider->maxValue(), range.max);
        EXPECT_EQ(fileVersion(prefsFile()), before) << "set up to the stored value: nothing written";

        if (c.tuning == GameManager::Tuning::CameraPos)
            engine::PlayerPrefs::SetInt(c.key, 99);
        else
            engine::PlayerPrefs::SetFloat(c.key, 1e30f);
        SliderBinder* above = MakeBinder("Above");
        above->*c.flag = true;
        step();
        EXPECT_EQ(above->slider->value(), range.max);
        engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(SlidersTest, CameraPresetRoundsHalvesToEven) {
    const std::vector<std::pair<float, int>> cases = {
        {2.5f, 2},   {3.5f, 4},        {-0.5f, 0},        {1.4f, 1}, {1.6f, 2},
        {-1.5f, -2}, {1e10f, INT_MAX}, {-1e10f, INT_MIN},  // a slider authored with an absurd range
    };
    SliderBinder* binder = MakeBinder();
    binder->IsCameraPos = true;
    for (const auto& [value, stored] : cases) {
        binder->ValueChange(value);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("CameraPos", -99), stored) << value;
    }
}

TEST_F(SlidersTest, StartShowsTheStoredValueOrTheFirstRunDefault) {
    GameManager::Instance().DistanceToThrow(6.5f);
    SliderBinder* distance = MakeBinder("Distance");
    distance->IsGateDetector = true;
    SliderBinder* speed = MakeBinder("Speed");
    speed->IsMovementSpeed = true;
    step();
    EXPECT_EQ(distance->slider->value(), 6.5f);
    EXPECT_EQ(distance->valueText->text(), "06.50");
    EXPECT_EQ(speed->slider->value(), 5.f);
    EXPECT_EQ(speed->valueText->text(), "05.00");
}

TEST_F(SlidersTest, StoredMinus999CountsAsAbsent) {
    GameManager::Instance().MovementSpeed(-999.f);
    SliderBinder* binder = MakeBinder();
    binder->IsMovementSpeed = true;
    binder->slider->setValueWithoutNotify(3.f);
    binder->valueText->setText("authored");
    binder->Init();
    EXPECT_EQ(binder->slider->value(), 3.f);
    EXPECT_EQ(binder->valueText->text(), "authored");
}

TEST_F(SlidersTest, UnboundBinderOnlyShowsAndCallsBack) {
    SliderBinder* binder = MakeBinder();
    std::vector<float> seen;
    binder->changeValue = [&seen](float v) { seen.push_back(v); };
    binder->Init();
    EXPECT_TRUE(seen.empty()) << "Init of an unbound binder does nothing";

    binder->ValueChange(4.f);
    EXPECT_EQ(binder->valueText->text(), "04.00");
    EXPECT_EQ(seen, std::vector<float>{4.f});
    for (const char* key : {"VerticalSpeedValue", "HorizontalSpeedValue", "VerticalHeightValue",
                            "MovementSpeed", "DistanceToThrow", "CameraPos"})
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
}

TEST_F(SlidersTest, ResetSlidersStoresTheResetValuesAndKeepsTheCameraPreset) {
    GameManager& manager = GameManager::Instance();
    manager.CameraPos(3);
    manager.MovementSpeed(9.f);
    auto* panel = make("ControlPanel")->AddComponent<ControlSetting>();
    SliderBinder* speed = MakeBinder("Speed");
    speed->IsMovementSpeed = true;
    SliderBinder* preset = MakeBinder("Preset");
    preset->IsCameraPos = true;
    panel->AllSliderBinder = {speed, preset};
    step();

    panel->ResetSliders();
    EXPECT_TRUE(log.contains("reset sliders", engine::LogLevel::Info));
    EXPECT_EQ(manager.HorizontalSpeedValue(), 0.7f);
    EXPECT_EQ(manager.VerticalSpeedValue(), 0.8f);
    EXPECT_EQ(manager.VerticalHeightValue(), 0.55f);
    EXPECT_EQ(manager.MovementSpeed(), 7.f) << "the reset value, not the first-run 5";
    EXPECT_EQ(manager.DistanceToThrow(), 16.f);
    EXPECT_EQ(manager.CameraPos(), 3);
    EXPECT_EQ(speed->slider->value(), 7.f);
    EXPECT_EQ(speed->valueText->text(), "07.00");
    EXPECT_EQ(preset->slider->value(), 3.f);
}

TEST_F(SlidersTest, CloseButtonHasTheLauncherTakeUpTheNewValues) {
    auto* level = make("LevelController")->AddComponent<LevelController>();
    auto* player = make("Player")->AddComponent<PlayerController>();
    auto* launcher = make("Launcher", &player->gameObject())->AddComponent<Trajectory>();
    player->TrajectoryLauncher = launcher;
    auto* opponent = make("Opponent")->AddComponent<PlayerController>();
    opponent->aimtriggered = make("Detector", &opponent->gameObject())->AddComponent<AimTriggered>();
    level->PlayerController = player;
    level->AIController = opponent;
    auto* panel = make("ControlPanel")->AddComponent<ControlSetting>();

    SliderBinder* horizontal = MakeBinder();
    horizontal->IsHorizontalSpeed = true;
    horizontal->slider->setValue(1.5f);
    GameManager::Instance().MovementSpeed(8.f);
    GameManager::Instance().DistanceToThrow(18.f);
    EXPECT_NE(launcher->moveSpeedHorizontal, 1.5f) << "the launcher keeps its copy until told";

    panel->CloseButton();
    EXPECT_EQ(launcher->moveSpeedHorizontal, 1.5f);
    EXPECT_EQ(player->MovementSpeed, 8.f);
    EXPECT_EQ(opponent->MovementSpeed, 8.f);
    EXPECT_EQ(opponent->aimtriggered->DistanceToThrow, 18.f);
}

TEST(SliderLabels, NumberForms) {
    const std::vector<std::tuple<float, std::string, std::string>> cases = {
        // value, "F1", "00.00"
        {5.f, "5.0", "05.00"},       {0.79f, "0.8", "00.79"},   {12.346f, "12.3", "12.35"},
        {123.4f, "123.4", "123.40"}, {-3.5f, "-3.5", "-03.50"}, {-0.001f, "0.0", "00.00"},
        {0.f, "0.0", "00.00"},
    };
    for (const auto& [value, oneDecimal, twoByTwo] : cases) {
        EXPECT_EQ(FormatOneDecimal(value), oneDecimal) << value;
        EXPECT_EQ(FormatTwoByTwo(value), twoByTwo) << value;
    }
}

}  // namespace
