#include "throwing/throw_tally.h"

#include "match/level_controller.h"
#include "throwing/ball.h"

namespace ThrowTally {

namespace {

struct Tally {
    engine::ObjectId match;  // the level controller the counts belong to
    SideTally player;
    SideTally opponent;
};
// Per thread, as the world it counts for.
thread_local Tally g_tally;

// The counts of the loaded scene's match, started afresh when the scene has changed.
Tally& Current() {
    const engine::ObjectId match = LevelController::Instance.id();
    if (g_tally.match != match) g_tally = Tally{match, {}, {}};
    return g_tally;
}

SideTally& SideOf(const Ball& ball) {
    Tally& tally = Current();
    return ball.IsPlayerBall ? tally.player : tally.opponent;
}

}  // namespace

void Thrown(Ball& ball) {
    if (ball.Thrown) return;
    ball.Thrown = true;
    ++SideOf(ball).throws;
}

void Struck(Ball& ball) {
    // A ball still in its thrower's hand that brushes a target was not thrown at it.
    if (!ball.Thrown || ball.StruckTarget) return;
    ball.StruckTarget = true;
    ++SideOf(ball).hits;
}

SideTally Player() {
    return Current().player;
}

SideTally Opponent() {
    return Current().opponent;
}

}  // namespace ThrowTally
