#include "match/register_types.h"

#include "match/collegue.h"
#include "match/collegues_group.h"
#include "match/flocky_collegue.h"
#include "match/flocky_manager.h"
#include "match/level_controller.h"
#include "match/player_controller.h"
#include "match/player_manager.h"
#include "match/register_finish_types.h"
#include "match/register_gate_types.h"
#include "platform/animation/animator.h"
#include "platform/data/reflect.h"
#include "platform/render/text_label.h"
#include "throwing/aim_triggered.h"
#include "throwing/trajectory.h"

// Every field a scene or template can hold is declared, hidden ones included, so that copies of
// a template keep them; the static singletons are not.
void RegisterMatchTypes() {
    auto& r = engine::TypeRegistry::get();

    r.component<LevelController>("LevelController")
        .field<&LevelController::PlayerController>("PlayerController")
        .required()
        .field<&LevelController::AIController>("AIController")
        .required()
        .field<&LevelController::_gameEvent>("_gameEvent")
        .field<&LevelController::MainMenue>("MainMenue")
        .field<&LevelController::IsGamePlaying>("IsGamePlaying")
        .field<&LevelController::IsReachedToEnd>("IsReachedToEnd")
        .field<&LevelController::IsGameEnd>("IsGameEnd")
        .field<&LevelController::IsGamePauseInDemo>("IsGamePauseInDemo")
        .field<&LevelController::InstructionPanel>("InstructionPanel")
        .method<&LevelController::GameComplete>("GameComplete")
        .method<&LevelController::GameFailed>("GameFailed")
        .method<&LevelController::PlayVibration>("PlayVibration")
        .method<&LevelController::DemoNegativeObstacle>("DemoNegativeObstacle")
        .method<&LevelController::DemoNegativeGate>("DemoNegativeGate")
        .method<&LevelController::StopPlayerDemo>("StopPlayerDemo")
        .method<&LevelController::MovePlayerDemo>("MovePlayerDemo");

    r.component<PlayerController>("PlayerController")
        .field<&PlayerController::Player>("Player")
        .field<&PlayerController::TrajectoryLauncher>("TrajectoryLauncher")
        .field<&PlayerController::aimtriggered>("aimtriggered")
        .requiredWhen<&PlayerController::IsPlayer>("IsPlayer", false)
        .field<&PlayerController::DistanceFator>("DistanceFator")
        .field<&PlayerController::Radius>("Radius")
        .field<&PlayerController::stopingdist>("stopingdist")
        .field<&PlayerController::IsPlayer>("IsPlayer")
        .field<&PlayerController::MovementSpeed>("MovementSpeed")
        .field<&PlayerController::ColleguePrefab>("ColleguePrefab")
        .field<&PlayerController::CountText>("CountText")
        .field<&PlayerController::AllCollegues>("AllCollegues")
        .field<&PlayerController::PositionOffset>("PositionOffset")
        .field<&PlayerController::IsAttack>("IsAttack")
        .method<&PlayerController::Move>("Move")
        .method<&PlayerController::SetSpeed>("SetSpeed")
        .method<&PlayerController::IntantiateCollegues2>("IntantiateCollegues2")
        .method<&PlayerController::FormatCollegues>("FormatCollegues")
        .method<&PlayerController::ShowHideCountText>("ShowHideCountText")
        .method<&PlayerController::Attack>("Attack")
        .method<&PlayerController::StartAttacking>("StartAttacking")
        .method<&PlayerController::FormateIntheEnd>("FormateIntheEnd")
        .method<&PlayerController::NormalizeSpeed>("NormalizeSpeed")
        .method<&PlayerController::IncreaseAgentStopingDist>("IncreaseAgentStopingDist")
        .method<&PlayerController::PlayAnimation>("PlayAnimation")
        .method<&PlayerController::IntantiateCollegues>("IntantiateCollegues")
        .method<&PlayerController::MoveTowardsOpponent>("MoveTowardsOpponent");

    r.component<Collegue>("Collegue")
        .field<&Collegue::Name>("Name")
        .field<&Collegue::IsFollowingAnyOne>("IsFollowingAnyOne")
        .field<&Collegue::IsStoped>("IsStoped")
        .field<&Collegue::Anim>("Anim")
        .field<&Collegue::AnimationName>("AnimationName")
        .field<&Collegue::MovementSpeed>("MovementSpeed")
        .field<&Collegue::Target>("Target")
        .field<&Collegue::DeathParticle>("DeathParticle")
        .field<&Collegue::Offset>("Offset")
        .method<&Collegue::PlayAnimation>("PlayAnimation")
        .method<&Collegue::Move>("Move")
        .method<&Collegue::Death>("Death")
        .method<&Collegue::SetSpeed>("SetSpeed")
        .method<&Collegue::StopMovement>("StopMovement")
        .method<&Collegue::StartMovement>("StartMovement")
        .method<&Collegue::SetTarget>("SetTarget")
        .method<&Collegue::SetStopingDist>("SetStopingDist")
        .method<&Collegue::Rearrange>("Rearrange");

    r.component<ColleguesGroup>("ColleguesGroup")
        .field<&ColleguesGroup::AllGroupsCollegues>("AllGroupsCollegues")
        .field<&ColleguesGroup::DistanceFator>("DistanceFator")
        .field<&ColleguesGroup::Radius>("Radius")
        .method<&ColleguesGroup::FormatCollegues>("FormatCollegues")
        .method<&ColleguesGroup::TriggerCollision>("TriggerCollision");

    r.component<PlayerManager>("PlayerManager")
        .field<&PlayerManager::Player>("Player")
        .field<&PlayerManager::Count>("Count")
        .count()
        .field<&PlayerManager::ColleguePrefabe>("ColleguePrefabe")
        .field<&PlayerManager::DistanceFator>("DistanceFator")
        .field<&PlayerManager::Radius>("Radius")
        .method<&PlayerManager::InstantiateCollegues>("InstantiateCollegues")
        .method<&PlayerManager::FormatCollegues>("FormatCollegues");

    r.component<FlockyManager>("FlockyManager")
        .field<&FlockyManager::CollegueFriendPrefabe>("CollegueFriendPrefabe")
        .field<&FlockyManager::InstantiationLimit>("InstantiationLimit")
        .count()
        .field<&FlockyManager::RunLimits>("RunLimits")
        .field<&FlockyManager::AllCollegues>("AllCollegues");

    r.component<FlockyCollegue>("FlockyCollegue").field<&FlockyCollegue::Speed>("Speed");

    RegisterGateTypes();
    RegisterFinishTypes();
}
