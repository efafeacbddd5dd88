#include "match/aim_switch_identifer.h"

#include "match/aim_material.h"
#include "platform/data/reflect.h"
#include "platform/render/mesh_renderer.h"

void AimSwitchIdentifer::ChangeMaterial() {
    SetAimMaterial(AimRenderer.get(), IsPositve ? PositiveMaterial : NegativeMaterial);
}

bool AimSwitchIdentifer::Change() {
    IsPositve = !IsPositve;
    ChangeMaterial();
    return IsPositve;
}

void AimSwitchIdentifer::Declare(engine::TypeBuilder<AimSwitchIdentifer>& type) {
    type.name("AimSwitchIdentifer")
        .FIELD(IsPositve)
        .FIELD(IsRightAim)
        .FIELD(AimRenderer)
        .FIELD(PositiveMaterial)
        .FIELD(NegativeMaterial)
        .METHOD(ChangeMaterial)
        .METHOD(Change);
}
