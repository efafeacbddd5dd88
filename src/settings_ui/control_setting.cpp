#include "settings_ui/control_setting.h"

#include "match/level_controller.h"
#include "match/player_controller.h"
#include "persistence/game_manager.h"
#include "platform/core/log.h"
#include "platform/data/reflect.h"
#include "settings_ui/slider_binder.h"
#include "throwing/trajectory.h"

namespace {

// Where the reset puts the tuning values; not the values a first run reads (movement speed 7
// here, 5 on a fresh device).
constexpr float kResetHorizontalSpeed = 0.7f;
constexpr float kResetVerticalSpeed = 0.8f;
constexpr float kResetVerticalHeight = 0.55f;
constexpr float kResetMovementSpeed = 7.f;
constexpr float kResetDistanceToThrow = 16.f;

}  // namespace

void ControlSetting::CloseButton() {
    LevelController* level = LevelController::Instance.get();
    if (level == nullptr) return;
    PlayerController* player = level->PlayerController.get();
    if (player == nullptr) return;
    if (Trajectory* launcher = player->TrajectoryLauncher.get()) launcher->UpdateProjectileValues();
}

void ControlSetting::ResetSliders() {
    engine::Log::Info("reset sliders");
    GameManager& manager = GameManager::Instance();
    manager.HorizontalSpeedValue(kResetHorizontalSpeed);
    manager.VerticalSpeedValue(kResetVerticalSpeed);
    manager.VerticalHeightValue(kResetVerticalHeight);
    manager.MovementSpeed(kResetMovementSpeed);
    manager.DistanceToThrow(kResetDistanceToThrow);
    for (const engine::Ref<SliderBinder>& binder : AllSliderBinder)
        if (SliderBinder* live = binder.get()) live->Init();
}

void ControlSetting::Declare(engine::TypeBuilder<ControlSetting>& type) {
    type.name("ControlSetting")
        .base<BaseSettingPanel>()
        .FIELD(AllSliderBinder)
        .METHOD(CloseButton)
        .METHOD(ResetSliders);
}
