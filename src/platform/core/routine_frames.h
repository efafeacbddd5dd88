#pragma once
// Storage for the frames of timed routines (routine.h). A routine's coroutine frame is made when
// its function is called, which is often in the middle of a game frame (the frame that ends a
// match starts the crowds' dance), so frames come from a pool instead of the heap: a finished
// routine's frame is kept for the next routine of its size class, and each thread's pool holds a
// stock of frames of every class from the moment its first world is made. A routine started
// mid-game therefore allocates nothing unless more routines of its class are alive at once than
// ever before on that thread. Frames larger than the largest class come from the heap.
//
// The pool is per thread, like the handle table: two worlds on two threads never share it. A
// frame released on another thread than it was made on joins that thread's pool.

#include <cstddef>

namespace engine::routine_frames {

// Frames up to this many bytes are pooled.
inline constexpr size_t kLargestPooled = 2048;

// Storage for a frame of `size` bytes; never null (throws std::bad_alloc as operator new does).
void* Allocate(size_t size);
// Gives back a frame that Allocate made with the same `size`.
void Release(void* frame, size_t size) noexcept;
// Fills the calling thread's pool with its starting stock; later calls do nothing.
void Prepare();

}  // namespace engine::routine_frames
