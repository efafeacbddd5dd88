#pragma once
// Declares the ball, its companion, the arc's dots and their pool to the type registry.
void RegisterBallTypes();
