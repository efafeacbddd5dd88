#include "platform/render/material.h"

#include "platform/data/reflect.h"

namespace engine {

void Material::SetColor(std::string_view property, const Color& value) {
    if (property == kMainColor) {
        color = value;
        return;
    }
    for (MaterialColor& c : colors) {
        if (c.name == property) {
            c.value = value;
            return;
        }
    }
    colors.push_back({std::string(property), value});
}

bool Material::TryGetColor(std::string_view property, Color& out) const {
    if (property == kMainColor) {
        out = color;
        return true;
    }
    for (const MaterialColor& c : colors) {
        if (c.name == property) {
            out = c.value;
            return true;
        }
    }
    return false;
}

Color Material::GetColor(std::string_view property) const {
    Color c = Color::Clear();
    TryGetColor(property, c);
    return c;
}

bool Material::HasColor(std::string_view property) const {
    Color unused;
    return TryGetColor(property, unused);
}

void MaterialColor::Declare(TypeBuilder<MaterialColor>& type) {
    type.name("MaterialColor").FIELD(name).FIELD(value);
}

void Material::Declare(TypeBuilder<Material>& type) {
    type.name("Material").FIELD(color).FIELD(shader).FIELD(colors);
}

}  // namespace engine
