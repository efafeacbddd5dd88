#pragma once
namespace engine {
// Registers every engine module's types; safe to call more than once.
void RegisterEngineTypes();
}  // namespace engine
