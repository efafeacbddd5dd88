#include "camera/register_types.h"

#include "camera/base_camera_state.h"
#include "camera/camera_follow.h"
#include "camera/camera_state_info.h"
#include "camera/depth_texture.h"
#include "camera/follow_camera.h"
#include "camera/follow_camera_pro.h"
#include "camera/follow_camera_pro_axis.h"
#include "camera/follow_camera_rotation.h"
#include "camera/follow_rotator_camera.h"
#include "camera/player_movement.h"
#include "camera/rotator_camera.h"
#include "camera/simple_follow.h"
#include "camera/smooth_camera.h"
#include "camera/smooth_camera_rotate.h"
#include "platform/data/reflect.h"

void RegisterCameraTypes() {
    engine::TypeRegistry::get()
        .declare<BaseCameraState, CameraStateInfo, DepthTexture, FollowCamera, FollowCameraPro,
                 FollowCameraProAxis, FollowCameraRotation, FollowRotatorCamera, PlayerMovement,
                 RotatorCamera, SimpleFollow, SmoothCamera, SmoothCameraRotate,
                 Vornex::LevelManager::CameraFollow>();
}
