#pragma once
// Declares the ball and its companion to the type registry.
void RegisterBallTypes();
