#pragma once
// Asking for memory ahead of a walk over objects that live apart on the heap (a physics world's
// colliders and bodies, each pointing at its component and transform): the reads of an element
// a few steps on are under way while this one is worked on, instead of one after another.

namespace engine {

// How many elements ahead a walk asks for. Far enough for the memory to arrive while the
// elements between are worked on, near enough that it is still in the cache when reached.
inline constexpr unsigned kPrefetchAhead = 8;

inline void PrefetchForRead(const void* address) {
    __builtin_prefetch(address, 0, 3);
}

}  // namespace engine
