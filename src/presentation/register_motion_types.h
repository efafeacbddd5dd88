#pragma once
// Declares the object motion helper components to the type registry.
void RegisterMotionTypes();
