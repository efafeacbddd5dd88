#pragma once
namespace engine {
// Declares this module's component and asset types to the type registry (idempotent).
void RegisterAnimationTypes();
}  // namespace engine
