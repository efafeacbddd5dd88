#pragma once
// The match coordinator of one game scene: holds the two crowd leaders and the match flags every
// crowd component reads, ends the match once as a completion or a failure on the state event,
// lets the winners dance, gives haptic pops for the player's side and pauses and resumes both
// crowds for the tutorial demonstrations.

#include <memory>

#include "core/game_event.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/data/declare.h"

class PlayerController;

class LevelController : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<LevelController>& type);

    // The controller of the loaded scene, set when its object is created.
    static constinit thread_local engine::Ref<LevelController> Instance;

    engine::Ref<::PlayerController> PlayerController;  // the player's crowd leader
    engine::Ref<::PlayerController> AIController;      // the opponent's crowd leader
    engine::AssetRef<GameEvent> _gameEvent;            // the state event the end is raised on
    engine::Ref<engine::GameObject> MainMenue;
    // The match flags: set directly by the level manager, the finish line, the settings screen
    // and the tutorial targets; every flag starts false again with each scene load.
    bool IsGamePlaying = false;
    bool IsReachedToEnd = false;     // the player's leader has crossed the finish line
    bool IsGameEnd = false;          // the match has ended
    bool IsGamePauseInDemo = false;  // both crowds stand still for a tutorial demonstration
    engine::Ref<engine::GameObject> InstructionPanel;

    void Awake() override;
    void Start() override;

    // End the match as won or lost. The first end operation to run decides the match; any later
    // call, of either, does nothing.
    void GameComplete();
    void GameFailed();
    // The winners' dance: after 0.01 s every member of the crowd, as the list stands then, dances
    // and turns to face the main camera.
    engine::Routine PlayDance(engine::Ref<::PlayerController> allcollegue);
    // A haptic pop for the player's side only.
    void PlayVibration(bool IsPlayer);

    // Tutorial demonstrations: the three pauses are one and the same; all stay bindable by name.
    void DemoNegativeObstacle() { PauseForDemo(); }
    void DemoNegativeGate() { PauseForDemo(); }
    void StopPlayerDemo() { PauseForDemo(); }
    void MovePlayerDemo();

private:
    void PauseForDemo();
    // Every member of the player's crowd, then of the opponent's, plays `animation`.
    void PlayOnBothCrowds(const char* animation);
};
