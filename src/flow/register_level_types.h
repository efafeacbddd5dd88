#pragma once
// Declares the level manager to the type registry.
void RegisterLevelTypes();
