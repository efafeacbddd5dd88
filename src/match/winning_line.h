#pragma once
// The finish line. When a crowd leader enters its trigger volume, that crowd leaves the track for
// its final path: the player's crossing starts the final phase (IsReachedToEnd), clears the aim
// markers and the waiting ball, spreads both crowds and disarms the line; the opponent's crossing
// clears its thrower's ball and sends it along its path at kOpponentSpeedFactor times the running
// speed until a path event normalises it. The line decides nothing itself: the fight that
// follows does.
//
// A crowd with no members cannot fight, so no death could ever end the match. Once the final
// phase has begun, an empty crowd therefore loses at once: an empty player's crowd fails the
// level (also when the opponent's is empty too: a level is only won with a crowd left), otherwise
// an empty opponent's crowd completes it.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/declare.h"

namespace engine {
class SplinePath;
}
class PlayerController;

class WinningLine : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<WinningLine>& type);

    engine::Ref<engine::SplinePath> PlayerSpline;    // the player's path into the meeting
    engine::Ref<engine::SplinePath> OpponentSpline;  // the opponent's path

    void OnTriggerEnter(engine::Collider& other) override;
    // Kept for authored bindings; it has no effect.
    void TriggerCollision() {}

    static constexpr float kOpponentSpeedFactor = 2.3f;

private:
    void PlayerCrossed();
    void OpponentCrossed();
    // Sends `leader` along `path` at `speed` (units / s) with its front figure's collider on and
    // its count label hidden.
    static void StartFinalPath(PlayerController& leader, engine::SplinePath* path, float speed);
    static void EndIfACrowdIsEmpty();
};
