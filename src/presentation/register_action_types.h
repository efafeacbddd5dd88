#pragma once
// Declares the timed and event-driven action components to the type registry.
void RegisterActionTypes();
