#include "flow/register_level_types.h"

#include "flow/camera_follow.h"
#include "flow/depth_texture.h"
#include "flow/level_manager.h"
#include "platform/data/reflect.h"

// The level manager's currentLevel and the camera follow's working values are run-time state,
// not authored.
void RegisterLevelTypes() {
    auto& r = engine::TypeRegistry::get();

    r.component<LevelManager>("LevelManager")
        .field<&LevelManager::_gameEvent>("_gameEvent")
        .field<&LevelManager::Levels>("Levels")
        .field<&LevelManager::SpawnPoints>("SpawnPoints")
        .field<&LevelManager::Camera>("Camera")
        .field<&LevelManager::Player>("Player")
        .field<&LevelManager::startLevel>("startLevel")
        .field<&LevelManager::_startLevel>("_startLevel")
        .field<&LevelManager::_currentLevel>("_currentLevel")
        .method<&LevelManager::TapToPlay>("TapToPlay")
        .method<&LevelManager::BallthrowingAllow>("BallthrowingAllow");

    using Vornex::LevelManager::CameraFollow;
    r.component<CameraFollow>("CameraFollow")
        .field<&CameraFollow::_gameStateEvent>("_gameStateEvent")
        .field<&CameraFollow::Target>("Target")
        .field<&CameraFollow::CameraSpeed>("CameraSpeed")
        .field<&CameraFollow::Offset>("Offset")
        .method<&CameraFollow::PlayStartAnim>("PlayStartAnim");
    r.component<DepthTexture>("DepthTexture");
}
