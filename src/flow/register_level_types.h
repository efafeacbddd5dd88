#pragma once
// Declares the level manager, the level settings and the level camera follow to the type registry.
void RegisterLevelTypes();
