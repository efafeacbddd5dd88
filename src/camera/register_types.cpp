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
#include "camera/player_state.h"
#include "camera/rotator_camera.h"
#include "camera/simple_follow.h"
#include "camera/smooth_camera.h"
#include "camera/smooth_camera_rotate.h"
#include "platform/data/reflect.h"

namespace {

engine::AssetMenu cameraMenu(const std::string& entry, const std::string& fileName) {
    return {"Utilities/Camera/" + entry, fileName, 0};
}

}  // namespace

// Working values (the cached camera, the last field of view, dir, offsetLerping, xValue) and the
// rig's active behaviour are run-time state, not authored.
void RegisterCameraTypes() {
    auto& r = engine::TypeRegistry::get();

    r.enumeration<PlayerState>("PlayerState", {{"MainMenu", PlayerState::MainMenu},
                                               {"Running", PlayerState::Running},
                                               {"FinalMomentum", PlayerState::FinalMomentum},
                                               {"Falling", PlayerState::Falling},
                                               {"Complete", PlayerState::Complete},
                                               {"Fail", PlayerState::Fail}});
    using SetPlayerState = void (PlayerMovement::*)(::PlayerState);
    r.component<PlayerMovement>("PlayerMovement")
        .field<&PlayerMovement::playerState>("playerState")
        .method<static_cast<SetPlayerState>(&PlayerMovement::PlayerState)>("PlayerState");

    r.asset<BaseCameraState>("BaseCameraState")
        .field<&BaseCameraState::deafultFOV>("deafultFOV")
        .field<&BaseCameraState::changeFOV>("changeFOV")
        .field<&BaseCameraState::targetFOV>("targetFOV")
        .field<&BaseCameraState::fOVChangeSpeed>("fOVChangeSpeed")
        .range(0.01, 5)
        .field<&BaseCameraState::defaultFOVChangeSpeed>("defaultFOVChangeSpeed")
        .range(0.01, 5)
        .field<&BaseCameraState::posOffset>("posOffset")
        .field<&BaseCameraState::lookOffset>("lookOffset");

    r.record<CameraStateInfo>("CameraStateInfo")
        .field<&CameraStateInfo::cameraState>("cameraState")
        .field<&CameraStateInfo::gameState>("gameState");
    r.enumeration<UpdateType>("UpdateType", {{"EveryFrame", UpdateType::EveryFrame},
                                             {"PhysicsStep", UpdateType::PhysicsStep},
                                             {"AfterFrame", UpdateType::AfterFrame}});
    r.component<SmoothCamera>("SmoothCamera")
        .field<&SmoothCamera::updateType>("updateType")
        .field<&SmoothCamera::pivot>("pivot")
        .field<&SmoothCamera::autoFindPlayer>("autoFindPlayer")
        .field<&SmoothCamera::targetTag>("targetTag")
        .field<&SmoothCamera::target>("target")
        .field<&SmoothCamera::cameraStates>("cameraStates");

    r.asset<FollowCamera>("FollowCamera", cameraMenu("Follow", "Follow"))
        .base<BaseCameraState>()
        .field<&FollowCamera::followSpeed>("followSpeed")
        .range(0.1, 5)
        .field<&FollowCamera::lookSpeed>("lookSpeed")
        .range(0.1, 30);
    r.asset<FollowCameraPro>("FollowCameraPro", cameraMenu("Follow Pro", "Follow Pro"))
        .base<BaseCameraState>()
        .field<&FollowCameraPro::followSpeed>("followSpeed")
        .range(0.1, 5)
        .field<&FollowCameraPro::lookSpeed>("lookSpeed")
        .range(0.1, 30);

    // A flags value is written by the names of its set flags, "Nothing" when none is set.
    using AxisMask = FollowCameraProAxis::AxisMask;
    r.enumeration<AxisMask>("AxisMask", {{"Nothing", AxisMask{0}},
                                         {"X", AxisMask::X},
                                         {"Y", AxisMask::Y},
                                         {"X, Y", AxisMask{3}},
                                         {"Z", AxisMask::Z},
                                         {"X, Z", AxisMask{5}},
                                         {"Y, Z", AxisMask{6}},
                                         {"X, Y, Z", AxisMask{7}}});
    r.asset<FollowCameraProAxis>("FollowCameraProAxis",
                                 cameraMenu("Follow Camera Pro Axis", "Follow Camera Pro Axis"))
        .base<BaseCameraState>()
        .field<&FollowCameraProAxis::_axis>("_axis")
        .field<&FollowCameraProAxis::followSpeed>("followSpeed")
        .range(0.1, 5)
        .field<&FollowCameraProAxis::lookSpeed>("lookSpeed")
        .range(0.1, 30);
    r.asset<FollowCameraRotation>("FollowCameraRotation",
                                  cameraMenu("Follow Camera Rotation", "Follow Rotation"))
        .base<BaseCameraState>()
        .field<&FollowCameraRotation::followSpeed>("followSpeed")
        .range(0.1, 20)
        .field<&FollowCameraRotation::lookSpeed>("lookSpeed")
        .range(0.1, 30);
    r.asset<FollowRotatorCamera>("FollowRotatorCamera", cameraMenu("Follow Rotator", "Follow Rotator"))
        .base<BaseCameraState>()
        .field<&FollowRotatorCamera::followSpeed>("followSpeed")
        .range(0.1, 5)
        .field<&FollowRotatorCamera::rotateSpeed>("rotateSpeed")
        .range(0, 50)
        .field<&FollowRotatorCamera::angleLerpSpeed>("angleLerpSpeed")
        .range(0, 50)
        .field<&FollowRotatorCamera::rotateOffset>("rotateOffset");
    r.asset<RotatorCamera>("RotatorCamera", cameraMenu("Rotator", "Rotator"))
        .base<BaseCameraState>()
        .field<&RotatorCamera::rotateSpeed>("rotateSpeed")
        .range(0, 50)
        .field<&RotatorCamera::angleLerpSpeed>("angleLerpSpeed")
        .range(0, 50)
        .field<&RotatorCamera::rotateOffset>("rotateOffset");
    r.asset<SimpleFollow>("SimpleFollow", cameraMenu("Simple Follow", "Simple Follow"))
        .base<BaseCameraState>()
        .field<&SimpleFollow::followSpeed>("followSpeed")
        .range(0.1, 5)
        .field<&SimpleFollow::lookSpeed>("lookSpeed")
        .range(0.1, 30);
    r.asset<SmoothCameraRotate>("SmoothCameraRotate",
                                cameraMenu("Smooth Camera Rotation", "Smooth Camera Rotate"))
        .base<BaseCameraState>()
        .field<&SmoothCameraRotate::distance>("distance")
        .field<&SmoothCameraRotate::height>("height")
        .field<&SmoothCameraRotate::heightDamping>("heightDamping")
        .field<&SmoothCameraRotate::rotationDamping>("rotationDamping");

    // The level camera follow: the simple camera that follows the player until the finish line.
    using Vornex::LevelManager::CameraFollow;
    r.component<CameraFollow>("CameraFollow")
        .field<&CameraFollow::_gameStateEvent>("_gameStateEvent")
        .field<&CameraFollow::Target>("Target")
        .required()
        .field<&CameraFollow::CameraSpeed>("CameraSpeed")
        .field<&CameraFollow::Offset>("Offset")
        .method<&CameraFollow::PlayStartAnim>("PlayStartAnim");
    r.component<DepthTexture>("DepthTexture");
}
