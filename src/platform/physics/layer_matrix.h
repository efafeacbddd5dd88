#pragma once
// Which pairs of physics layers (0-31) may touch. Every pair is allowed until told otherwise;
// the project settings fill the matrix at start-up. The matrix is symmetric: allowing or
// forbidding (a, b) does the same to (b, a).

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class LayerMatrix {
public:
    static constexpr int kLayerCount = 32;

    LayerMatrix() { rows_.fill(~0u); }

    // Layers outside 0-31 never collide.
    bool collide(int a, int b) const {
        if (!valid(a) || !valid(b)) return false;
        return ((rows_[static_cast<size_t>(a)] >> b) & 1u) != 0;
    }
    // Returns false (and changes nothing) when a layer is outside 0-31.
    bool set(int a, int b, bool collide);
    // Bit b of rows[a] allows layers a and b to touch. An asymmetric input is made symmetric by
    // keeping a pair only when both of its entries allow it.
    void setRows(const std::array<uint32_t, kLayerCount>& rows);
    // The layers that layer `a` may touch, one bit per layer (0 for a layer outside 0-31).
    uint32_t row(int a) const { return valid(a) ? rows_[static_cast<size_t>(a)] : 0u; }

    static bool valid(int layer) { return layer >= 0 && layer < kLayerCount; }

private:
    std::array<uint32_t, kLayerCount> rows_;
};

}  // namespace engine
