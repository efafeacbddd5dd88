#pragma once
// The camera rig: runs one camera behaviour per tick on its own transform, its pivot and the
// followed target, picking the behaviour from its table by the player's phase. It starts on row
// 0 whatever that row's phase, and from then on each announced phase selects the last row naming
// it (an unnamed phase keeps the current behaviour). The rig listens from its start until it is
// destroyed, so a disabled rig still switches behaviour; only its ticks stop.

#include <string>
#include <vector>

#include "camera/camera_state_info.h"
#include "persistence/multicast_delegate.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/data/declare.h"

namespace engine {
class Transform;
}

// When the rig ticks: in the per-frame call, on each physics step (with the fixed step) or after
// every frame's updates.
DECLARED_ENUM(UpdateType, EveryFrame = 0, PhysicsStep = 1, AfterFrame = 2);

class SmoothCamera : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<SmoothCamera>& type);

    UpdateType updateType = UpdateType::EveryFrame;
    engine::Ref<engine::Transform> pivot;
    bool autoFindPlayer = true;  // with it, `target` is the object tagged targetTag at start
    std::string targetTag;
    engine::Ref<engine::Transform> target;
    std::vector<CameraStateInfo> cameraStates;
    // The active behaviour; run-time state, not authored.
    engine::AssetRef<BaseCameraState> cameraState;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnPlayerStateChanged(PlayerState playerState);
    void Tick(float deltaTime);

    MulticastDelegate<PlayerState>::Token subscription_ = 0;
    bool subscribed_ = false;
};
