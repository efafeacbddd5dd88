// The camera panel: offsets saved under keys named after the panel, applied to the behaviour
// asset through its sliders, and reset to the authored defaults.
#include "settings_ui/camera_setting.h"

#include <array>
#include <filesystem>
#include <glm/vec3.hpp>
#include <string>

#include "camera/simple_follow.h"
#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "platform/data/data_folder.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "settings_fixture.h"
#include "settings_ui/slider_binder.h"

namespace {

const glm::vec3 kAuthoredOffset{1.f, 2.f, -3.f};
const glm::vec3 kAuthoredRotation{10.f, 20.f, 30.f};
const glm::vec3 kAssetOffset{9.f, 9.f, 9.f};
const glm::vec3 kAssetRotation{-4.f, 0.f, 5.f};

class CameraSettingTest : public settings_test::SettingsTest {
protected:
    CameraSettingTest() {
        camera->PosOffset(kAssetOffset);
        camera->LookOffset(kAssetRotation);
    }

    // The panel as a scene holds it: each slider's object beneath its binder, inside the panel's
    // hidden content, with value-changed bound to ValueChange. Runs its start.
    void Open() {
        world.BeginBuild();
        engine::GameObject* holder = make("CameraPanel");
        panel = holder->AddComponent<CameraSetting>();
        panel->_panelIDs = PanelIDs::Camera;
        panel->panel = make("Content", holder);
        panel->cameraState = camera;
        panel->defaultOffset = kAuthoredOffset;
        panel->defaultRotation = kAuthoredRotation;
        std::array<CameraSlider*, 5> sliders = {&panel->PositionX, &panel->PositionY, &panel->PositionZ,
                                                &panel->RotationX, &panel->RotationY};
        for (size_t i = 0; i < sliders.size(); ++i) {
            engine::GameObject* object = make("Binder " + std::to_string(i), panel->panel.get());
            auto* binder = object->AddComponent<SliderBinder>();
            binder->nameText = make("Name", object)->AddComponent<engine::Text>();
            binder->valueText = make("Value", object)->AddComponent<engine::Text>();
            auto* slider = make("Slider", object)->AddComponent<engine::Slider>();
            slider->onValueChanged.AddListener([binder](const float& v) { binder->ValueChange(v); });
            sliders[i]->slider = binder;
            sliders[i]->range = i < 3 ? glm::vec2(-10.f, 10.f) : glm::vec2(0.f, 90.f);
        }
        world.EndBuild();
        step();
    }
    engine::Slider& Slider(const CameraSlider& s) const { return *s.slider->slider; }
    const std::string& Label(const CameraSlider& s) const { return s.slider->valueText->text(); }
    static glm::vec3 Saved(const char* key) {
        return SaveLoad::Fetch(SaveKeys::Keys<glm::vec3>(key, glm::vec3(-1.f)));
    }
    // The value as the save file holds it: the store reads the file afresh from a copy in
    // another folder, as a new run would.
    glm::vec3 SavedInFile(const char* key) {
        const std::filesystem::path copy = folder / "reread";
        std::filesystem::create_directories(copy);
        std::filesystem::copy_file(saveFile(), copy / "SaveData.json",
                                   std::filesystem::copy_options::overwrite_existing);
        engine::DataFolder::Set(copy);
        const glm::vec3 value = Saved(key);
        engine::DataFolder::Set(folder);
        return value;
    }
    static void SaveOffsets(glm::vec3 offset, glm::vec3 rotation) {
        SaveLoad::Save("Camera_defaultOffset", offset);
        SaveLoad::Save("Camera_defaultRotation", rotation);
        SaveLoad::SaveProgress();
    }

    engine::AssetRef<SimpleFollow> camera = engine::CreateAsset<SimpleFollow>();
    CameraSetting* panel = nullptr;
};

TEST_F(CameraSettingTest, FirstStartAppliesTheAuthoredDefaultsAndStoresThemWithTheFirstChange) {
    Open();
    EXPECT_EQ(Slider(panel->PositionX).value(), 1.f);
    EXPECT_EQ(Slider(panel->PositionZ).minValue(), -10.f);
    EXPECT_EQ(Slider(panel->RotationY).value(), 20.f);
    EXPECT_EQ(panel->PositionY.slider->nameText->text(), "Pos Y");
    EXPECT_EQ(panel->RotationX.slider->nameText->text(), "Rot X");
    EXPECT_EQ(Label(panel->PositionZ), "-03.00") << "the notification rewrote the first \"F1\" label";

    EXPECT_EQ(camera->PosOffset(), kAuthoredOffset);
    EXPECT_EQ(camera->LookOffset(), glm::vec3(10.f, 20.f, 5.f)) << "no slider for z: the asset keeps its own";
    EXPECT_EQ(SavedInFile("Camera_defaultOffset"), glm::vec3(-1.f))
        << "setting the sliders up stores nothing";
    EXPECT_EQ(SavedInFile("Camera_defaultRotation"), glm::vec3(-1.f));

    // The first change stores both offsets, so the next start pairs them as they were.
    Slider(panel->PositionX).setValue(2.f);
    EXPECT_EQ(SavedInFile("Camera_defaultOffset"), glm::vec3(2.f, 2.f, -3.f));
    EXPECT_EQ(SavedInFile("Camera_defaultRotation"), glm::vec3(10.f, 20.f, 5.f));
}

TEST_F(CameraSettingTest, SavedOffsetsReplaceTheDefaultsButNotTheResetCopies) {
    SaveOffsets({4.f, 5.f, 6.f}, {7.f, 8.f, 9.f});
    Open();
    EXPECT_EQ(panel->defaultOffset, glm::vec3(4.f, 5.f, 6.f));
    EXPECT_EQ(panel->defaultRotation, glm::vec3(7.f, 8.f, 9.f));
    EXPECT_EQ(panel->resetOffset, kAuthoredOffset);
    EXPECT_EQ(panel->resetRotation, kAuthoredRotation);
    EXPECT_EQ(Slider(panel->PositionZ).value(), 6.f);
    EXPECT_EQ(Slider(panel->RotationY).value(), 8.f);
    EXPECT_EQ(camera->PosOffset(), glm::vec3(4.f, 5.f, 6.f));
}

TEST_F(CameraSettingTest, EverySliderChangeReachesTheAssetAndTheFile) {
    Open();
    Slider(panel->PositionY).setValue(7.f);
    EXPECT_EQ(camera->PosOffset(), glm::vec3(1.f, 7.f, -3.f));
    Slider(panel->RotationX).setValue(45.f);
    EXPECT_EQ(camera->LookOffset(), glm::vec3(45.f, 20.f, 5.f));
    EXPECT_EQ(Label(panel->RotationX), "45.00");
    EXPECT_EQ(SavedInFile("Camera_defaultOffset"), glm::vec3(1.f, 7.f, -3.f));
    EXPECT_EQ(SavedInFile("Camera_defaultRotation"), glm::vec3(45.f, 20.f, 5.f));
}

TEST_F(CameraSettingTest, PositionsMovedToZeroCountAsNothingSavedAtTheNextStart) {
    SaveOffsets({0.f, 0.f, 1e-6f}, {7.f, 8.f, 9.f});  // squared length below 1e-10
    Open();
    EXPECT_EQ(panel->defaultOffset, kAuthoredOffset);
    EXPECT_EQ(Slider(panel->RotationX).value(), 10.f) << "the saved rotation is discarded";
    EXPECT_EQ(Saved("Camera_defaultOffset"), glm::vec3(0.f, 0.f, 1e-6f)) << "nothing stored at start";
    Slider(panel->RotationY).setValue(25.f);
    EXPECT_EQ(SavedInFile("Camera_defaultOffset"), kAuthoredOffset);
    EXPECT_EQ(SavedInFile("Camera_defaultRotation"), glm::vec3(10.f, 25.f, 5.f));
}

TEST_F(CameraSettingTest, SliderAlreadyAtItsStartValueRaisesNothing) {
    SaveOffsets({4.f, 5.f, 6.f}, {0.f, 8.f, 9.f});  // RotationX starts at 0, the slider's own value
    Open();
    EXPECT_EQ(Label(panel->RotationX), "0.0") << "still the \"F1\" form";
    EXPECT_EQ(camera->LookOffset().x, kAssetRotation.x)
        << "the asset keeps its own x until the slider changes";

    Slider(panel->RotationX).setValue(12.f);
    EXPECT_EQ(Label(panel->RotationX), "12.00");
    EXPECT_EQ(camera->LookOffset().x, 12.f);
}

TEST_F(CameraSettingTest, ResetReturnsTheAssetAndTheFileToTheAuthoredDefaults) {
    SaveOffsets({4.f, 5.f, 6.f}, {7.f, 8.f, 9.f});
    Open();
    Slider(panel->PositionX).setValue(-8.f);

    panel->OnReset();
    EXPECT_EQ(camera->PosOffset(), kAuthoredOffset);
    EXPECT_EQ(camera->LookOffset(), glm::vec3(10.f, 20.f, kAssetRotation.z));
    EXPECT_EQ(SavedInFile("Camera_defaultOffset"), kAuthoredOffset);
    EXPECT_EQ(SavedInFile("Camera_defaultRotation"), glm::vec3(10.f, 20.f, kAssetRotation.z));
    EXPECT_EQ(Label(panel->PositionX), "01.00");
}

}  // namespace
