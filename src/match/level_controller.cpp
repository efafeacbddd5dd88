#include "match/level_controller.h"

#include "core/game_state.h"
#include "core/game_state_payload.h"
#include "match/collegue.h"
#include "match/match_tally.h"
#include "match/player_controller.h"
#include "persistence/game_manager.h"
#include "platform/core/log.h"
#include "platform/data/reflect.h"
#include "platform/render/camera.h"
#include "platform/services/services.h"
#include "platform/spline/spline_follower.h"
#include "platform/tween/tween.h"

constinit engine::WorldInstance<LevelController> LevelController::Instance;

namespace {

constexpr float kDanceDelaySeconds = 0.01f;
constexpr float kFaceCameraSeconds = 0.5f;

void StopFollowing(PlayerController* leader) {
    if (leader == nullptr) return;
    if (auto* follower = leader->GetComponent<engine::SplineFollower>()) follower->follow = false;
}

}  // namespace

void LevelController::Awake() {
    Instance = this;
    MatchTally::Current();  // made now, so that the match's first death allocates nothing
}

void LevelController::Start() {
    engine::Services::haptics().Initialize();
}

void LevelController::GameComplete() {
    // The first end decides the match: when the last members of both crowds die in one contact,
    // the second end must neither save the advanced level nor raise the other screen.
    if (IsGameEnd) return;
    IsGamePlaying = false;
    IsGameEnd = true;
    GameManager::Instance().CanThrowBall = false;
    StopFollowing(PlayerController.get());
    StartCoroutine(PlayDance(PlayerController));
    if (_gameEvent) _gameEvent->Raise(MakeGameStatePayload(GameState::LevelComplete));
}

void LevelController::GameFailed() {
    if (IsGameEnd) return;  // see GameComplete
    StopFollowing(AIController.get());
    GameManager::Instance().CanThrowBall = false;
    IsGameEnd = true;
    engine::Log::Info("game Failed");
    IsGamePlaying = false;
    StartCoroutine(PlayDance(AIController));
    if (_gameEvent) _gameEvent->Raise(MakeGameStatePayload(GameState::LevelFail));
}

engine::Routine LevelController::PlayDance(engine::Ref<::PlayerController> allcollegue) {
    co_await engine::WaitForSeconds{kDanceDelaySeconds};
    // The list is read after the wait, so a member that joined meanwhile dances too.
    ::PlayerController* crowd = allcollegue.get();
    if (crowd == nullptr) co_return;
    const engine::Camera* camera = engine::Camera::main();
    for (const auto& member : crowd->AllCollegues) {
        if (!member) continue;
        if (auto* collegue = member->GetComponent<Collegue>()) collegue->PlayAnimation("Dance");
        if (camera != nullptr)
            engine::tween::LookAt(member->transform(), camera->transform().position(), kFaceCameraSeconds);
    }
}

void LevelController::PlayVibration(bool IsPlayer) {
    if (IsPlayer) engine::Services::haptics().Pop();
}

void LevelController::PauseForDemo() {
    IsGamePauseInDemo = true;
    PlayOnBothCrowds("Idle");
}

void LevelController::MovePlayerDemo() {
    IsGamePauseInDemo = false;
    PlayOnBothCrowds("Run");
}

void LevelController::PlayOnBothCrowds(const char* animation) {
    for (::PlayerController* crowd : {PlayerController.get(), AIController.get()}) {
        if (crowd == nullptr) continue;
        for (const auto& member : crowd->AllCollegues)
            if (member)
                if (auto* collegue = member->GetComponent<Collegue>()) collegue->PlayAnimation(animation);
    }
}

// Every field a scene or template can hold is declared, hidden ones included, so that copies of
// a template keep them; the static singleton is not.
void LevelController::Declare(engine::TypeBuilder<LevelController>& type) {
    type.name("LevelController")
        .FIELD(PlayerController)
        .required()
        .FIELD(AIController)
        .required()
        .FIELD(_gameEvent)
        .FIELD(MainMenue)
        .FIELD(IsGamePlaying)
        .FIELD(IsReachedToEnd)
        .FIELD(IsGameEnd)
        .FIELD(IsGamePauseInDemo)
        .FIELD(InstructionPanel)
        .METHOD(GameComplete)
        .METHOD(GameFailed)
        .METHOD(PlayVibration)
        .METHOD(DemoNegativeObstacle)
        .METHOD(DemoNegativeGate)
        .METHOD(StopPlayerDemo)
        .METHOD(MovePlayerDemo);
}
