#pragma once
// A plain follow for a camera object: it snaps to Target + Offset when it starts, then after
// every frame's updates covers the fraction CameraSpeed of the remaining distance to that point,
// until the player's crowd has crossed the finish line; from then on it holds still. Its rotation
// is never changed. The camera rig is the richer alternative; this one suits simple levels.

#include <glm/glm.hpp>

#include "core/game_event.h"
#include "flow/panels/main_menu.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"

namespace engine {
class Camera;
}

namespace Vornex::LevelManager {

class CameraFollow : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<Vornex::LevelManager::CameraFollow>& type);

    engine::AssetRef<GameEvent> _gameStateEvent;  // held, not used
    engine::Ref<engine::Transform> Target;        // the followed object
    // Fraction of the remaining distance covered per frame, used clamped to [0, 1]; not scaled by
    // the frame time, so the follow converges faster at higher frame rates.
    float CameraSpeed = 0.f;
    glm::vec3 Offset{0.f};  // world-space offset from the target

    void Start() override;
    void LateUpdate() override;
    // Kept for authored bindings; it has no effect.
    void PlayStartAnim() {}

private:
    glm::vec3 _targetPosition{0.f};
    glm::vec3 _smoothedPosition{0.f};
    // Held for authors, not used.
    engine::Ref<engine::Camera> mycam;
    glm::vec3 camInitialPos{0.f};
    glm::vec3 camInitialRot{0.f};
    glm::vec3 levelEndPos{0.f};
    MainMenu mainMenu;
};

}  // namespace Vornex::LevelManager
