#pragma once
// One of the two aims of a double switch, coloured positive or negative; the pair's hits flip it.

#include "platform/core/component.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

class AimSwitchIdentifer : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<AimSwitchIdentifer>& type);

    bool IsPositve = false;   // the aim shows the positive colour
    bool IsRightAim = false;  // the right one of its pair (read by the opponent's aim detection)
    engine::Ref<engine::MeshRenderer> AimRenderer;  // slot 1 shows the colour
    engine::AssetRef<engine::Material> PositiveMaterial;
    engine::AssetRef<engine::Material> NegativeMaterial;

    void Start() override { ChangeMaterial(); }
    // The aim's colour from IsPositve.
    void ChangeMaterial();
    // Toggles IsPositve, recolours the aim and returns the new IsPositve.
    bool Change();
};
