#pragma once
// The colour of a hit target's aim: the aim's renderer shows it in its second material slot.

#include "platform/data/asset.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

// Puts `material` into slot 1 of the renderer's materials (the list is read, changed and written
// back). An aim authored with fewer than two slots is left as it is, with a warning.
void SetAimMaterial(engine::MeshRenderer* aim, const engine::AssetRef<engine::Material>& material);
