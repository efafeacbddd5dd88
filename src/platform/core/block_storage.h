#pragma once
// Storage for the engine's many small objects (components, broad-phase proxies), cut from large
// blocks by size class instead of taken one by one from the heap. Objects of one class made one
// after another lie side by side, so the walks of a step over thousands of them (transforms,
// colliders, bodies) read memory in order, a few pages for a whole crowd, rather than a line from
// a new page for each member. A freed object's storage is kept for the next object of its class;
// blocks are never given back while the program runs, so the storage stays at the most that was
// ever alive at once.
//
// Sanitizer builds take every object from the heap instead, so AddressSanitizer and
// LeakSanitizer see each object's lifetime as it is.

#include <cstddef>

namespace engine::block_storage {

// Objects of more bytes than this come from the heap.
inline constexpr size_t kLargest = 512;

// Storage for an object of `size` bytes, aligned for any object of at most 16; never null
// (throws std::bad_alloc as operator new does). Safe from any thread.
void* Allocate(size_t size);
// Gives back what Allocate made for the same `size`.
void Release(void* storage, size_t size) noexcept;

}  // namespace engine::block_storage
