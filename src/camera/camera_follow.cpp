#include "camera/camera_follow.h"

#include "match/level_controller.h"
#include "platform/core/math.h"
#include "platform/data/reflect.h"

namespace Vornex::LevelManager {

void CameraFollow::Start() {
    _targetPosition = Target->position() + Offset;
    transform().setPosition(_targetPosition);
}

void CameraFollow::LateUpdate() {
    const ::LevelController* level = ::LevelController::Instance.get();
    if (level != nullptr && level->IsReachedToEnd) return;
    _targetPosition = Target->position() + Offset;
    const glm::vec3 p = transform().position();
    _smoothedPosition = p + (_targetPosition - p) * engine::math::Clamp01(CameraSpeed);
    transform().setPosition(_smoothedPosition);
}

}  // namespace Vornex::LevelManager

// The level camera follow: the simple camera that follows the player until the finish line.
void Vornex::LevelManager::CameraFollow::Declare(
    engine::TypeBuilder<Vornex::LevelManager::CameraFollow>& type) {
    type.name("CameraFollow")
        .FIELD(_gameStateEvent)
        .FIELD(Target)
        .required()
        .FIELD(CameraSpeed)
        .FIELD(Offset)
        .METHOD(PlayStartAnim);
}
