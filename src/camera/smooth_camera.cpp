#include "camera/smooth_camera.h"

#include "camera/player_movement.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/data/reflect.h"

void SmoothCamera::Start() {
    subscription_ =
        PlayerMovement::OnPlayerStateChange.Add([this](PlayerState s) { OnPlayerStateChanged(s); });
    subscribed_ = true;
    if (autoFindPlayer) {
        // Without a tagged object the authored target stays.
        if (engine::GameObject* found = engine::World::current().FindWithTag(targetTag))
            target = &found->transform();
    }
    if (!cameraStates.empty()) cameraState = cameraStates.front().cameraState;
}

void SmoothCamera::OnDestroy() {
    if (subscribed_) PlayerMovement::OnPlayerStateChange.Remove(subscription_);
    subscribed_ = false;
}

void SmoothCamera::OnPlayerStateChanged(PlayerState playerState) {
    for (const CameraStateInfo& row : cameraStates)
        if (row.gameState == playerState) cameraState = row.cameraState;
}

void SmoothCamera::Update() {
    if (updateType == UpdateType::EveryFrame) Tick(engine::Time::deltaTime());
}

void SmoothCamera::FixedUpdate() {
    if (updateType == UpdateType::PhysicsStep) Tick(engine::Time::fixedDeltaTime());
}

void SmoothCamera::LateUpdate() {
    if (updateType == UpdateType::AfterFrame) Tick(engine::Time::deltaTime());
}

// A row without a behaviour leaves the rig still rather than failing every tick.
void SmoothCamera::Tick(float deltaTime) {
    if (cameraState) cameraState->UpdateCamera(target.get(), transform(), pivot.get(), deltaTime);
}

void SmoothCamera::Declare(engine::TypeBuilder<SmoothCamera>& type) {
    type.name("SmoothCamera")
        .FIELD(updateType)
        .FIELD(pivot)
        .FIELD(autoFindPlayer)
        .FIELD(targetTag)
        .FIELD(target)
        .FIELD(cameraStates);
}
