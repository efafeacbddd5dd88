#pragma once
// Room for touching pairs, made as colliders join a physics world, never in a step: the lists of
// touching pairs (the contact tracker's, the broad phase's list of touching spheres) and of a
// step's events grow with the number of colliders, so the step of a dense burst of contacts (two
// crowds meeting) finds its room already made, as the grid of small spheres does for its cells.

#include <algorithm>
#include <cstddef>

namespace engine {

// Touching pairs a world has room for per collider. Two crowds of 5,000 in the shipped formation
// standing on each other touch about 0.8 pairs per collider (1.6 in the tighter spiral of the
// crowd benchmark); the game's fight of two crowds of 10,000 peaks at about 1.1. A scene denser
// than that grows its lists in the step that needs it.
inline constexpr size_t kTouchingPairsPerCollider = 2;

// The room a list with room for `capacity` grows to when it needs `needed`: unchanged when it
// has enough, else at least twice as much, so that colliders joining one at a time cost
// amortised constant time.
inline size_t GrownRoom(size_t capacity, size_t needed) {
    return needed <= capacity ? capacity : std::max(needed, 2 * capacity);
}

}  // namespace engine
