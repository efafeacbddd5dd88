#pragma once
// What the ball targets (gates, switches, obstacles) share in their reaction to a ball.

#include "platform/core/game_object.h"

class AIProjectile;
class Ball;

// The thrower of an opponent's ball; null for the player's ball or a ball without one.
AIProjectile* ThrowerOf(const Ball& ball);
// An opponent's ball that hit a target falls under physics from now on, and its thrower may
// look for a new aim.
void ReleaseOpponentBall(Ball& ball);
// A tutorial target was hit: both crowds run again (as LevelController::MovePlayerDemo), and the
// target's pointing hand and the level's instruction panel are hidden.
void ResumeTutorial(const engine::Ref<engine::GameObject>& hand);
