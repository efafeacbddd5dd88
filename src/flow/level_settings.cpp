/*
 * Pushes the values authored on a level object onto two shared scene objects whenever that object
 * is enabled: the opponent's aim detector, reached through the level controller, and the fog
 * settings, found by type. The two halves are independent: a missing target only logs a warning
 * that names this object, and the other half still runs.
 */
#include "flow/level_settings.h"

#include <string>

#include "match/level_controller.h"
#include "match/player_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/data/reflect.h"
#include "presentation/fog_settings.h"

void LevelSettings::OnEnable() {
    const std::string where = "LevelSettings on \"" + gameObject().name() + "\": ";
    const LevelController* level = LevelController::Instance.get();
    // Each link may be null, so a missing level controller or opponent ends in a null detector and
    // the warning below.
    const PlayerController* opponent = level != nullptr ? level->AIController.get() : nullptr;
    AimTriggered* detector = opponent != nullptr ? opponent->aimtriggered.get() : nullptr;
    if (detector != nullptr) {
        engine::Transform& sweep = detector->transform();
        glm::vec3 start = sweep.localPosition();
        // Only z is replaced; the detector keeps its own local x and y.
        start.z = DetectorStart;
        sweep.setLocalPosition(start);
        detector->Speed = DetectorSpeed;
        detector->MaxFar = DetectorReach;
        detector->_hitPriority = HitPriority;
        detector->_madnessPriority = MadnessPriority;
    } else {
        engine::Log::Warning(where + "the scene has no opponent aim detector (LevelController.AIController." +
                             "aimtriggered); the detector keeps its own values");
    }

    if (FogSettings* environment = engine::World::current().FindObjectOfType<FogSettings>())
        environment->IsShowFirstEnvironment = IsShowFirstEnvironment;
    else
        engine::Log::Warning(where + "the scene has no FogSettings; the environment is left as it is");
}

void LevelSettings::Declare(engine::TypeBuilder<LevelSettings>& type) {
    type.name("LevelSettings")
        .FIELD(DetectorStart)
        .FIELD(DetectorSpeed)
        .FIELD(DetectorReach)
        .FIELD(HitPriority)
        .FIELD(MadnessPriority)
        .FIELD(IsShowFirstEnvironment);
}
