#pragma once
namespace engine {
// Declares this module's component and asset types to the type registry (idempotent).
void RegisterInputTypes();
}  // namespace engine
