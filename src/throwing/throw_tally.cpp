#include "throwing/throw_tally.h"

#include "match/level_controller.h"
#include "platform/core/world.h"
#include "throwing/ball.h"

namespace ThrowTally {

namespace {

struct Tally {
    engine::ObjectId match;  // the level controller the counts belong to
    SideTally player;
    SideTally opponent;
};
// The counts of the loaded scene's match in `world`, started afresh when the scene has changed.
Tally& Current(engine::World& world) {
    const LevelController* controller = LevelController::Instance.in(world);
    const engine::ObjectId match = controller != nullptr ? controller->id() : engine::ObjectId{};
    Tally& tally = world.slot<Tally>();
    if (tally.match != match) tally = Tally{match, {}, {}};
    return tally;
}

SideTally& SideOf(const Ball& ball) {
    Tally& tally = Current(ball.world());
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
    return Current(engine::World::current()).player;
}

SideTally Opponent() {
    return Current(engine::World::current()).opponent;
}

}  // namespace ThrowTally
