#pragma once
// Per-renderer colour overrides by material property name ("_Color", "_EmissionColor"), laid
// over a renderer's shared materials without changing them. Fixed capacity, no heap use for
// short property names, so setting one in a frame costs nothing.

#include <array>
#include <string>
#include <string_view>

#include "platform/core/color.h"

namespace engine {

class MaterialPropertyBlock {
public:
    static constexpr int kCapacity = 4;

    // Sets or replaces a colour. Returns false (and changes nothing) when the block already holds
    // kCapacity other properties.
    bool SetColor(std::string_view property, const Color& color);
    bool HasColor(std::string_view property) const;
    // The colour set for `property`, or transparent black when it has none.
    Color GetColor(std::string_view property) const;
    // Writes the colour into `out` when present.
    bool TryGetColor(std::string_view property, Color& out) const;
    void Clear() { count_ = 0; }
    bool isEmpty() const { return count_ == 0; }
    int count() const { return count_; }

private:
    struct Entry {
        std::string name;
        Color color;
    };
    int indexOf(std::string_view property) const;  // -1 when absent
    int count_ = 0;                                // first: a renderer without overrides reads only this
    std::array<Entry, kCapacity> entries_{};
};

}  // namespace engine
