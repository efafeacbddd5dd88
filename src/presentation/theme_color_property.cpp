#include "presentation/theme_color_property.h"

#include "platform/core/game_object.h"
#include "platform/data/reflect.h"
#include "platform/render/material_property_block.h"

namespace {

bool IsOpaqueBlack(const engine::Color& c) {
    constexpr float kTolerance = 1e-10f;  // squared distance over the four channels
    const float da = c.a - 1.f;
    return c.r * c.r + c.g * c.g + c.b * c.b + da * da < kTolerance;
}

}  // namespace

void ColorProperty::Awake() {
    apply();
}

void ColorProperty::ChangeColor(engine::Color value) {
    color = value;
    apply();
}

void ColorProperty::apply() {
    if (!renderer) renderer = GetComponent<engine::MeshRenderer>();
    engine::MeshRenderer* target = renderer.get();
    if (target == nullptr) return;
    if (IsOpaqueBlack(color)) {
        const auto& materials = target->sharedMaterials();
        if (materialIndex >= 0 && materialIndex < static_cast<int>(materials.size()) &&
            materials[materialIndex])
            color = materials[materialIndex]->color;
    }
    engine::MaterialPropertyBlock block;
    block.SetColor(baseColorId, color);
    target->SetPropertyBlock(block);
}

// The renderer is found at run time, never authored.
void ColorProperty::Declare(engine::TypeBuilder<ColorProperty>& type) {
    type.name("ColorProperty").FIELD(baseColorId).FIELD(color).FIELD(materialIndex);
}
