#pragma once
// One row of the camera rig's table: the behaviour to run while the player is in `gameState`.

#include "camera/base_camera_state.h"
#include "camera/player_state.h"
#include "platform/data/declare.h"

struct CameraStateInfo {
    engine::AssetRef<BaseCameraState> cameraState;
    PlayerState gameState = PlayerState::MainMenu;
    static void Declare(engine::TypeBuilder<CameraStateInfo>& type);
};
