#include "match/aim_switch_identifer.h"

#include "match/aim_material.h"
#include "platform/render/mesh_renderer.h"

void AimSwitchIdentifer::ChangeMaterial() {
    SetAimMaterial(AimRenderer.get(), IsPositve ? PositiveMaterial : NegativeMaterial);
}

bool AimSwitchIdentifer::Change() {
    IsPositve = !IsPositve;
    ChangeMaterial();
    return IsPositve;
}
