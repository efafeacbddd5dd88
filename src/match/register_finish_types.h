#pragma once
// Declares the finish line and the tutorial target to the type registry.
void RegisterFinishTypes();
