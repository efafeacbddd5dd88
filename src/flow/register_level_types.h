#pragma once
// Declares the level manager and the level camera follow to the type registry.
void RegisterLevelTypes();
