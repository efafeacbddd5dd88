#pragma once
// A uniform grid over the ground plane (x and z) of one layer's small spheres, rebuilt from their
// centres at every step. A crowd's members all move every step and pack ever closer as they
// converge, so a tree of boxes would be updated for every member and would pass more and more
// near misses to the shape tests; the grid costs a counting sort per step and finds, for a sphere,
// only the spheres of the cells its reach touches. Heights are not binned (the game is played on
// the ground); the overlap test itself is in three dimensions.
//
// Internal to the physics module (Bullet types in the interface): include it only from sources.

#include <LinearMath/btVector3.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class SphereGrid {
public:
    struct Sphere {
        btVector3 centre;
        btScalar radius;
    };

    // Makes room for `count` spheres, so that building a grid of that many allocates nothing.
    void reserve(size_t count);

    // Bins `count` spheres in cells as wide as the largest radius: a sphere of that size meets
    // spheres of the 5 x 5 cells around its own, which in a packed crowd tests fewer spheres than
    // cells twice as wide (3 x 3 of them) would.
    void build(const Sphere* spheres, size_t count);

    // Calls visit(i) for each sphere i >= `first` of the last build that overlaps `s` (centres
    // closer than the sum of the radii), in the order of the cells and then of the spheres;
    // returns how many spheres it tested.
    template <class Visit>
    size_t overlapping(const Sphere& s, size_t first, Visit&& visit) const;

    size_t size() const { return count_; }

private:
    struct Cell {
        int32_t x, z;
    };
    // Cells beyond this index on either axis share the outermost one: far-off or broken positions
    // stay in range for the integer maths, at worst costing extra tests there.
    static constexpr btScalar kCellLimit = 1 << 28;
    static int32_t CellIndex(btScalar coordinate, btScalar inverseSide) {
        btScalar c = coordinate * inverseSide;
        if (!(c > -kCellLimit))  // Also NaN.
            c = -kCellLimit;
        else if (c > kCellLimit)
            c = kCellLimit;
        const auto whole = static_cast<int32_t>(c);                   // Towards zero,
        return static_cast<btScalar>(whole) > c ? whole - 1 : whole;  // then down.
    }
    static Cell CellOf(const btVector3& p, btScalar inverseSide) {
        return {CellIndex(p.x(), inverseSide), CellIndex(p.z(), inverseSide)};
    }
    // Neighbouring cells land far apart, so that a crowded cell's slot is rarely shared.
    uint32_t slotOf(Cell c) const {
        uint32_t h = static_cast<uint32_t>(c.x) * 0x9E3779B1u ^ static_cast<uint32_t>(c.z) * 0x85EBCA77u;
        h ^= h >> 15;
        return h & mask_;
    }

    size_t count_ = 0;
    btScalar side_ = 1, inverseSide_ = 1, largestRadius_ = 0;
    uint32_t mask_ = 0;            // Slots in the table - 1 (a power of two).
    std::vector<uint32_t> first_;  // Per slot, its first entry in order_; one more at the end.
    // The spheres slot by slot: their indices, cells (slots may share cells) and shapes.
    std::vector<uint32_t> order_;
    std::vector<Cell> orderCells_;
    std::vector<Sphere> orderSpheres_;
    std::vector<Cell> cells_;      // Per sphere, its cell.
    std::vector<uint32_t> slots_;  // Per sphere, its slot.
};

template <class Visit>
size_t SphereGrid::overlapping(const Sphere& s, size_t first, Visit&& visit) const {
    if (count_ == 0) return 0;
    size_t tested = 0;
    const auto test = [&](size_t k) {
        if (order_[k] < first) return;
        ++tested;
        const Sphere& t = orderSpheres_[k];
        const btScalar reach = s.radius + t.radius;
        if ((s.centre - t.centre).length2() < reach * reach) visit(static_cast<size_t>(order_[k]));
    };
    const btScalar reach = s.radius + largestRadius_;
    const btVector3 offset(reach, 0, reach);
    const Cell low = CellOf(s.centre - offset, inverseSide_);
    const Cell high = CellOf(s.centre + offset, inverseSide_);
    // A sphere far larger than the grid's would walk more cells than there are spheres: every
    // sphere is tested instead.
    const int64_t cells = (int64_t{high.x} - low.x + 1) * (int64_t{high.z} - low.z + 1);
    if (cells > static_cast<int64_t>(count_)) {
        for (size_t k = 0; k < count_; ++k) test(k);
        return tested;
    }
    for (int32_t z = low.z; z <= high.z; ++z)
        for (int32_t x = low.x; x <= high.x; ++x) {
            const uint32_t slot = slotOf({x, z});
            for (uint32_t k = first_[slot]; k < first_[slot + 1]; ++k)
                if (orderCells_[k].x == x && orderCells_[k].z == z) test(k);
        }
    return tested;
}

}  // namespace engine
