#include "settings_ui/camera_setting.h"

#include <glm/geometric.hpp>

#include "camera/base_camera_state.h"
#include "persistence/save_load.h"
#include "platform/data/reflect.h"

namespace {

// Below this squared length a saved offset counts as nothing saved.
constexpr float kNothingSaved = 9.9999994e-11f;

}  // namespace

void CameraSetting::Start() {
    const std::string name = PanelName(_panelIDs);
    _defaultOffset.emplace(name + "_defaultOffset", glm::vec3(0.f));
    _defaultRotation.emplace(name + "_defaultRotation", glm::vec3(0.f));
    resetOffset = defaultOffset;
    resetRotation = defaultRotation;

    // With nothing saved the authored defaults stand; they are not stored, so starting the panel
    // never writes the save file (the first change stores both offsets).
    const glm::vec3 savedOffset = SaveLoad::Fetch(*_defaultOffset);
    if (glm::dot(savedOffset, savedOffset) >= kNothingSaved) {
        defaultOffset = savedOffset;
        defaultRotation = SaveLoad::Fetch(*_defaultRotation);
    }
    storedOffset = defaultOffset;
    storedRotation = defaultRotation;

    // The offsets reach the asset through these callbacks, first from the notifications the
    // sliders raise while they are set up. The binders may outlive the panel: they hold a handle.
    const engine::Ref<CameraSetting> self(this);
    const auto position = [self](int axis) {
        return [self, axis](float v) {
            if (CameraSetting* panel = self.get()) panel->SetPosition(axis, v);
        };
    };
    const auto rotation = [self](int axis) {
        return [self, axis](float v) {
            if (CameraSetting* panel = self.get()) panel->SetRotation(axis, v);
        };
    };
    // Setting the sliders up stores nothing: the values passing through while a slider takes its
    // range are not the player's.
    settingUp = true;
    PositionX.Init("Pos X", defaultOffset.x, position(0));
    PositionY.Init("Pos Y", defaultOffset.y, position(1));
    PositionZ.Init("Pos Z", defaultOffset.z, position(2));
    RotationX.Init("Rot X", defaultRotation.x, rotation(0));
    RotationY.Init("Rot Y", defaultRotation.y, rotation(1));
    settingUp = false;
}

void CameraSetting::ResetValues() {
    CameraUpdateMy(resetOffset, resetRotation);
}

void CameraSetting::CameraUpdateMy(glm::vec3 pos, glm::vec3 rot) {
    PositionX.UpdateGivenValue(pos.x);
    PositionY.UpdateGivenValue(pos.y);
    PositionZ.UpdateGivenValue(pos.z);
    RotationX.UpdateGivenValue(rot.x);
    RotationY.UpdateGivenValue(rot.y);
}

void CameraSetting::SetPosition(int axis, float value) {
    if (!cameraState || !_defaultOffset) return;
    glm::vec3 offset = cameraState->PosOffset();
    offset[axis] = value;
    cameraState->PosOffset(offset);
    if (!settingUp && value != storedOffset[axis]) StoreOffsets();
}

void CameraSetting::SetRotation(int axis, float value) {
    if (!cameraState || !_defaultRotation) return;
    glm::vec3 rotation = cameraState->LookOffset();
    rotation[axis] = value;
    cameraState->LookOffset(rotation);
    if (!settingUp && value != storedRotation[axis]) StoreOffsets();
}

// Both offsets together, so a start after the first change never pairs a saved position with a
// rotation that was never stored.
void CameraSetting::StoreOffsets() {
    storedOffset = cameraState->PosOffset();
    storedRotation = cameraState->LookOffset();
    SaveLoad::Save(_defaultOffset->Key, storedOffset);
    SaveLoad::Save(_defaultRotation->Key, storedRotation);
    SaveLoad::SaveProgress();
}

// The panel's reset copies and keys are run-time state, not authored.
void CameraSetting::Declare(engine::TypeBuilder<CameraSetting>& type) {
    type.name("CameraSetting")
        .base<BaseSettingPanel>()
        .FIELD(cameraState)
        .FIELD(defaultOffset)
        .FIELD(defaultRotation)
        .FIELD(PositionX)
        .FIELD(PositionY)
        .FIELD(PositionZ)
        .FIELD(RotationX)
        .FIELD(RotationY);
}
