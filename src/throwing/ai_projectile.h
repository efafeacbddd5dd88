#pragma once
// The opponent's thrower, on the opponent leader's object: it holds the opponent's ball, throws
// it at the target its aim detector hands over along an arc of a fixed firing angle, and prepares
// a new ball half a second after each flight. Gates and obstacles that the ball hits report back
// through IsBallThrowed and IsCanDetected.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/data/declare.h"

class AIProjectile : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<AIProjectile>& type);

    bool IsBallThrowed = false;  // a throw is under way; no new target is accepted meanwhile
    // The thrower accepts targets of the kinds that need it; cleared at each throw decision, set
    // again when the opponent's ball hits a gate or an obstacle.
    bool IsCanDetected = true;
    engine::Ref<engine::Transform> Target;  // the target of the current throw
    float firingAngle = 45.f;               // launch angle (degrees)
    float gravity = 9.8f;                   // downward acceleration of the thrower's own arc (units / s²)
    engine::Ref<engine::Transform> Projectile;             // the ball in hand or in flight
    std::vector<engine::Ref<engine::GameObject>> AllAims;  // targets handed over, not yet taken

    // Takes the first handed-over target, drops the rest, and starts a throw at it.
    void ChechAim();
    // One throw: after 0.1 s the ball in hand leaves the leader and flies the arc of firingAngle
    // to Target, moved along it once per frame in its own axes (the last frame flies only the
    // time left, so the flight ends on the target); when the flight time is over, Projectile
    // is emptied and a new ball follows 0.5 s later. Without a ball in hand nothing is thrown
    // and IsBallThrowed stays set until the next ball; a target gone before the throw keeps the
    // ball in hand, ready again.
    engine::Routine ThrowBall();
    // Prepares a new ball at InstantiatPos under the leader after `delay` seconds.
    engine::Routine InstantiateBall(float delay);

private:
    // Authored; in data they stand between `gravity` and `Projectile`.
    engine::Ref<engine::GameObject> BallPrefabe;   // the opponent's ball template
    engine::Ref<engine::Transform> InstantiatPos;  // where new balls appear
};
