#pragma once
// Throws and hits of each side in the match of the loaded scene, for the bot's report of each
// level. A throw is a ball leaving its thrower; a hit is a thrown ball striking a target (a gate
// or an obstacle that reacts to it), counted once per ball. The counts start again with each
// scene load (a new level controller).

class Ball;

struct SideTally {
    int throws = 0;
    int hits = 0;
};

namespace ThrowTally {

// `ball` has just left its thrower.
void Thrown(Ball& ball);
// `ball` struck a target that reacted to it.
void Struck(Ball& ball);

SideTally Player();
SideTally Opponent();

}  // namespace ThrowTally
