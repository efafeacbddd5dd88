#pragma once
// Sets up the level when the game scene loads and starts the match at the tap to play.
//
// At creation it initialises the device services, reads the saved level number, shows one child
// of `Levels` (child i is level number i+1; once every level object has been completed, a random
// one other than the first), places the camera and the player at the first spawn point and
// publishes the level number and the level index through two shared variables. The level
// controller's object must be created before this one: setup reads LevelController::Instance.

#include "core/game_event.h"
#include "core/generic_reference.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"

class LevelManager : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<LevelManager>& type);

    engine::AssetRef<GameEvent> _gameEvent;      // the state event Gameplay is raised on
    engine::Ref<engine::Transform> Levels;       // parent of the level objects, in play order
    engine::Ref<engine::Transform> SpawnPoints;  // child 0 is the start position
    engine::Ref<engine::Transform> Camera;       // root of the game camera
    engine::Ref<engine::Transform> Player;       // the player's crowd leader
    int startLevel = 1;                   // the level number (1-based); setup replaces it with the saved one
    int currentLevel = 1;                 // the index of the active child of Levels (0-based)
    GenericReference<int> _startLevel;    // shared level number
    GenericReference<int> _currentLevel;  // shared active-level index

    void Awake() override;

    // Starts the match; bound to the main menu's tap-to-play control. Not guarded: a second call
    // raises Gameplay again and repeats every step.
    void TapToPlay();

    static constexpr float kOpponentBallDelay = 0.5f;  // (s)
    static constexpr float kThrowingDelay = 0.4f;      // (s)

private:
    // Shows the child of Levels at `levelNumber` (an index) and hides all others.
    void ActivateLevel(int levelNumber);
    // Called by name kThrowingDelay seconds after TapToPlay.
    void BallthrowingAllow();
    // The index of the level object to show for `levelNumber`.
    static int ChooseLevelIndex(int levelNumber, int levelCount);
};
