#pragma once
// Declares the gates, the switches, their aims and the obstacles to the type registry.
void RegisterGateTypes();
