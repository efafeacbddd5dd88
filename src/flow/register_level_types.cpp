/*
 * Registers the level manager and the level settings by pairing each name string with a member
 * pointer. The strings are what data and by-name calls go by, so renaming a member should leave
 * its string alone unless those users change too.
 */
#include "flow/register_level_types.h"

#include "flow/level_manager.h"
#include "flow/level_settings.h"
#include "platform/data/reflect.h"

// The level manager's currentLevel is run-time state, not authored.
void RegisterLevelTypes() {
    auto& r = engine::TypeRegistry::get();

    // BallthrowingAllow is listed because it is called by name after a delay, and TapToPlay
    // because a menu control is bound to it.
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

    r.component<LevelSettings>("LevelSettings")
        .field<&LevelSettings::DetectorStart>("DetectorStart")
        .field<&LevelSettings::DetectorSpeed>("DetectorSpeed")
        .field<&LevelSettings::DetectorReach>("DetectorReach")
        .field<&LevelSettings::HitPriority>("HitPriority")
        .field<&LevelSettings::MadnessPriority>("MadnessPriority")
        .field<&LevelSettings::IsShowFirstEnvironment>("IsShowFirstEnvironment");
}
