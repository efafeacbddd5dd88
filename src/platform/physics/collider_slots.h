#pragma once
// What the 3D and 2D collider scenes share about their slot tables. A slot names its collider
// (`collider`) and the serial of its registration (`serial`, 0 while the slot is free).

#include <cstdint>

#include "platform/physics/contact_rules.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/layer_matrix.h"

namespace engine {

// The collider registered under the handle, or null.
template <class Slots>
auto FindCollider(const Slots& slots, ColliderHandle handle) -> decltype(slots[0].collider) {
    if (handle.slot >= slots.size()) return nullptr;
    const auto& s = slots[handle.slot];
    return s.serial == handle.serial ? s.collider : nullptr;
}

// Adds the touching pair of slots `a` and `b` to `tracker` if it reports trigger contacts.
template <class Slots>
void AddIfReports(const Slots& slots, uint32_t a, uint32_t b, const LayerMatrix& layers,
                  ContactTracker& tracker) {
    const auto& sa = slots[a];
    const auto& sb = slots[b];
    if (TriggerPairReports(*sa.collider, *sb.collider, layers)) tracker.add({a, sa.serial}, {b, sb.serial});
}

}  // namespace engine
