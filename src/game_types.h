#pragma once
// Registers every game type (all game folders); safe to call more than once.
void RegisterGameTypes();
