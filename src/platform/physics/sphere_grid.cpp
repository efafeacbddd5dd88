#include "platform/physics/sphere_grid.h"

#include <algorithm>

#include "platform/physics/contact_room.h"

namespace engine {

namespace {

// The smallest side a cell gets, for spheres of no size.
constexpr btScalar kSmallestSide = 1e-3f;

size_t SlotsFor(size_t count) {
    size_t slots = 16;
    while (slots < 2 * count) slots *= 2;
    return slots;
}

}  // namespace

void SphereGrid::reserve(size_t count) {
    if (cells_.capacity() >= count) return;
    const size_t room = GrownRoom(cells_.capacity(), count);
    first_.reserve(SlotsFor(room) + 1);
    order_.reserve(room);
    orderCells_.reserve(room);
    orderSpheres_.reserve(room);
    cells_.reserve(room);
    slots_.reserve(room);
}

void SphereGrid::build(const Sphere* spheres, size_t count) {
    reserve(count);
    count_ = count;
    largestRadius_ = 0;
    for (size_t i = 0; i < count; ++i) largestRadius_ = std::max(largestRadius_, spheres[i].radius);
    side_ = std::max(largestRadius_, kSmallestSide);
    inverseSide_ = 1 / side_;

    const size_t slots = SlotsFor(count);
    mask_ = static_cast<uint32_t>(slots - 1);
    first_.assign(slots + 1, 0);
    cells_.resize(count);
    slots_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        cells_[i] = CellOf(spheres[i].centre, inverseSide_);
        slots_[i] = slotOf(cells_[i]);
        ++first_[slots_[i] + 1];
    }
    for (size_t s = 0; s < slots; ++s) first_[s + 1] += first_[s];
    // A counting sort, stable: within a slot the spheres keep their order.
    order_.resize(count);
    orderCells_.resize(count);
    orderSpheres_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t k = first_[slots_[i]]++;
        order_[k] = static_cast<uint32_t>(i);
        orderCells_[k] = cells_[i];
        orderSpheres_[k] = spheres[i];
    }
    // Each slot's start moved to the next one's: shift back.
    for (size_t s = slots; s > 0; --s) first_[s] = first_[s - 1];
    first_[0] = 0;
}

}  // namespace engine
