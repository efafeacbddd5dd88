#pragma once
// A thrown ball, the player's or the opponent's. It tells the gates and obstacles it enters whose
// ball it is, homes in on an opposing crowd member when the launcher saw one on its path, and
// removes itself once the level reaches its final phase.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/declare.h"

class AIProjectile;

class Ball : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<Ball>& type);

    bool IsPlayerBall = true;  // false on the opponent's ball template
    // On the opponent's balls, the thrower that created the ball; empty on the player's.
    engine::Ref<AIProjectile> aiProjectile;
    engine::Ref<engine::Transform> target;  // the opposing member to home in on
    bool IsOppentDetect = false;            // homing is on
    // The match tally's marks (throwing/throw_tally.h): the ball has left its thrower, and it has
    // struck a target.
    bool Thrown = false;
    bool StruckTarget = false;

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // One homing step: the ball's position moves straight toward the target by at most
    // kHomingSpeed × the frame time, landing exactly on it when nearer. The rigid body keeps its
    // velocity and gravity, so the pull comes on top of the ball's own flight.
    void Follow();

    static constexpr float kHomingSpeed = 30.f;  // (units / s)

private:
    void destroyAtFinalPhase();
};
