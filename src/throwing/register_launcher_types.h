#pragma once
// Declares the trajectory launcher, the arc-dot pool and the opponent's thrower and aim detector to the type
// registry.
void RegisterLauncherTypes();
