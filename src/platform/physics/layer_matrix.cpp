/*
 * Writes each pair of layers as two mirrored bits, so either layer's row gives the same answer.
 */
#include "platform/physics/layer_matrix.h"

namespace engine {

bool LayerMatrix::set(int a, int b, bool collide) {
    // Checked before the shifts, which are undefined for negative counts or counts of 32 and
    // above.
    if (!valid(a) || !valid(b)) return false;
    const uint32_t bitA = 1u << a;
    const uint32_t bitB = 1u << b;
    auto& rowA = rows_[static_cast<size_t>(a)];
    auto& rowB = rows_[static_cast<size_t>(b)];
    if (collide) {
        rowA |= bitB;
        rowB |= bitA;
    } else {
        rowA &= ~bitB;
        rowB &= ~bitA;
    }
    return true;
}

void LayerMatrix::setRows(const std::array<uint32_t, kLayerCount>& rows) {
    for (int a = 0; a < kLayerCount; ++a)
        for (int b = 0; b < kLayerCount; ++b) {
            // If row 2 allows 5 but row 5 forbids 2, both bits end up cleared.
            const bool ab = ((rows[static_cast<size_t>(a)] >> b) & 1u) != 0;
            const bool ba = ((rows[static_cast<size_t>(b)] >> a) & 1u) != 0;
            set(a, b, ab && ba);
        }
}

}  // namespace engine
