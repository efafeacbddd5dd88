#pragma once
// The camera panel: five sliders edit the position offset (x, y, z) and the rotation offset
// (x, y) of one camera behaviour asset, and every change is kept in the save file under keys
// named after the panel ("Camera_defaultOffset", "Camera_defaultRotation"). At start the saved
// offsets, if any, replace the authored defaults; a reset returns to the authored defaults. The
// file is written only when a slider moves an offset away from what is stored: setting the
// sliders up at start writes nothing.

#include <glm/vec3.hpp>
#include <optional>

#include "persistence/save_keys.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"
#include "settings_ui/base_setting_panel.h"
#include "settings_ui/camera_slider.h"

class BaseCameraState;

class CameraSetting : public BaseSettingPanel {
public:
    static void Declare(engine::TypeBuilder<CameraSetting>& type);

    engine::AssetRef<BaseCameraState> cameraState;
    // Default values: replaced at start by the saved offsets when there are any.
    glm::vec3 defaultOffset{0.f};
    glm::vec3 defaultRotation{0.f};  // Euler degrees
    // Positions
    CameraSlider PositionX;
    CameraSlider PositionY;
    CameraSlider PositionZ;
    // Rotation (there is no slider for z)
    CameraSlider RotationX;
    CameraSlider RotationY;
    // The authored defaults, kept for the panel's whole life whatever was saved.
    glm::vec3 resetOffset{0.f};
    glm::vec3 resetRotation{0.f};
    std::optional<SaveKeys::Keys<glm::vec3>> _defaultOffset;    // built at start
    std::optional<SaveKeys::Keys<glm::vec3>> _defaultRotation;  // built at start

    void Start() override;

    // Moves the five sliders to these values; rot.z is not used.
    void CameraUpdateMy(glm::vec3 pos, glm::vec3 rot);

protected:
    void ResetValues() override;

private:
    // Sets one component of the asset's position (or rotation) offset; a value other than the
    // stored one stores the asset's offsets.
    void SetPosition(int axis, float value);
    void SetRotation(int axis, float value);
    void StoreOffsets();

    // The offsets the save store holds for this panel (the authored defaults while nothing is).
    glm::vec3 storedOffset{0.f};
    glm::vec3 storedRotation{0.f};
    bool settingUp = false;  // during start: slider changes reach the asset only
};
