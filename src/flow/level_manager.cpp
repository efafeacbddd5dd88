#include "flow/level_manager.h"

#include "flow/raise_game_state.h"
#include "match/collegue.h"
#include "match/level_controller.h"
#include "match/player_controller.h"
#include "persistence/game_manager.h"
#include "persistence/level_progress.h"
#include "platform/core/random.h"
#include "platform/data/reflect.h"
#include "platform/services/services.h"
#include "throwing/ai_projectile.h"
#include "throwing/trajectory.h"

namespace {

void PlayFrontFigure(PlayerController* leader, const char* animation) {
    if (leader == nullptr || leader->AllCollegues.empty() || !leader->AllCollegues.front()) return;
    if (auto* front = leader->AllCollegues.front()->GetComponent<Collegue>()) front->PlayAnimation(animation);
}

}  // namespace

void LevelManager::Awake() {
    engine::Services::haptics().Initialize();
    engine::Services::analytics().Initialize();
    engine::Services::social().Initialize();

    startLevel = LevelProgress::LevelToPlay();
    const int levelCount = Levels ? Levels->childCount() : 0;
    currentLevel = ChooseLevelIndex(startLevel, levelCount);

    if (SpawnPoints && SpawnPoints->childCount() > 0) {
        const glm::vec3 spawn = SpawnPoints->GetChild(0)->position();
        if (Camera) Camera->setPosition(spawn);
        if (Player) Player->setPosition(spawn);
    }
    ActivateLevel(currentLevel);

    if (LevelController* level = LevelController::Instance.get())
        if (PlayerController* player = level->PlayerController.get())
            if (Trajectory* launcher = player->TrajectoryLauncher.get()) launcher->UpdateProjectileValues();

    _startLevel.Value(startLevel);
    _currentLevel.Value(currentLevel);
}

int LevelManager::ChooseLevelIndex(int levelNumber, int levelCount) {
    if (levelCount <= 0) return 0;
    // C++ remainder takes the sign of the dividend, as the level numbering needs.
    int index = (levelNumber - 1) % levelCount;
    // Every level object has been completed once: replay any but the first, chosen anew each load.
    if (levelNumber > levelCount) index = engine::Random::Range(1, levelCount);
    // A level number below 1 (the settings screen accepts any integer) or a single level object
    // leaves no valid index: show the first level object rather than none.
    if (index < 0 || index >= levelCount) index = 0;
    return index;
}

void LevelManager::ActivateLevel(int levelNumber) {
    if (!Levels) return;
    const int count = Levels->childCount();
    for (int i = 0; i < count; ++i) Levels->GetChild(i)->gameObject().SetActive(false);
    if (levelNumber >= 0 && levelNumber < count) Levels->GetChild(levelNumber)->gameObject().SetActive(true);
}

void LevelManager::TapToPlay() {
    // The state screens and the analytics start event react inside this raise, before the
    // crowds move.
    RaiseGameState(_gameEvent, GameState::Gameplay);

    LevelController* level = LevelController::Instance.get();
    PlayerController* player = level != nullptr ? level->PlayerController.get() : nullptr;
    PlayerController* opponent = level != nullptr ? level->AIController.get() : nullptr;
    PlayFrontFigure(player, "Run");
    PlayFrontFigure(opponent, "Run");
    if (player != nullptr) player->ShowHideCountText(true);
    if (opponent != nullptr) opponent->ShowHideCountText(true);
    if (level != nullptr) level->IsGamePlaying = true;

    if (player != nullptr)
        if (Trajectory* launcher = player->TrajectoryLauncher.get()) launcher->InstantiatBall();
    if (opponent != nullptr)
        if (auto* thrower = opponent->GetComponent<AIProjectile>())
            StartCoroutine(thrower->InstantiateBall(kOpponentBallDelay));

    GameManager::Instance().isPlaying = true;
    Invoke("BallthrowingAllow", kThrowingDelay);
}

void LevelManager::BallthrowingAllow() {
    GameManager::Instance().CanThrowBall = true;
}

// The level manager's currentLevel is run-time state, not authored.
void LevelManager::Declare(engine::TypeBuilder<LevelManager>& type) {
    type.name("LevelManager")
        .FIELD(_gameEvent)
        .FIELD(Levels)
        .FIELD(SpawnPoints)
        .FIELD(Camera)
        .FIELD(Player)
        .FIELD(startLevel)
        .FIELD(_startLevel)
        .FIELD(_currentLevel)
        .METHOD(TapToPlay)
        .METHOD(BallthrowingAllow);
}
