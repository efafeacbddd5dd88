#include "platform/render/material_property_block.h"

namespace engine {

int MaterialPropertyBlock::indexOf(std::string_view property) const {
    for (int i = 0; i < count_; ++i)
        if (entries_[i].name == property) return i;
    return -1;
}

bool MaterialPropertyBlock::SetColor(std::string_view property, const Color& color) {
    int i = indexOf(property);
    if (i < 0) {
        if (count_ == kCapacity) return false;
        i = count_++;
        entries_[i].name.assign(property);
    }
    entries_[i].color = color;
    return true;
}

bool MaterialPropertyBlock::HasColor(std::string_view property) const {
    return indexOf(property) >= 0;
}

Color MaterialPropertyBlock::GetColor(std::string_view property) const {
    const int i = indexOf(property);
    return i >= 0 ? entries_[i].color : Color::Clear();
}

bool MaterialPropertyBlock::TryGetColor(std::string_view property, Color& out) const {
    const int i = indexOf(property);
    if (i >= 0) out = entries_[i].color;
    return i >= 0;
}

}  // namespace engine
