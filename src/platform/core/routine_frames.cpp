#include "platform/core/routine_frames.h"

#include <array>
#include <new>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>  // No-op macros unless built with AddressSanitizer.
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace engine::routine_frames {

namespace {

// Classes of 64, 128, ... bytes up to the largest pooled size; a frame takes the smallest that
// holds it.
constexpr size_t kSmallest = 64;
constexpr size_t kClasses = 6;
static_assert(kSmallest << (kClasses - 1) == kLargestPooled);
// Frames of each class a thread's pool starts with: a game has a handful of routines of one
// kind running at once (both crowds' dance, a screen's delay), seldom more.
constexpr int kStock = 4;

// kClasses for a frame too large to pool.
size_t ClassOf(size_t size) {
    size_t c = 0;
    for (size_t side = kSmallest; side < size && c < kClasses; side *= 2) ++c;
    return c;
}

constexpr size_t ClassSize(size_t c) {
    return kSmallest << c;
}

// A frame waiting for reuse holds the link to the next one; the rest of it is poisoned for
// AddressSanitizer, so a routine used after its end is still caught in the sanitizer build.
struct FreeFrame {
    FreeFrame* next;
};

class Pool {
public:
    ~Pool();
    void* take(size_t c) {
        FreeFrame* frame = free_[c];
        if (frame == nullptr) return nullptr;
        ASAN_UNPOISON_MEMORY_REGION(frame, ClassSize(c));
        free_[c] = frame->next;
        return frame;
    }
    void give(size_t c, void* storage) {
        auto* frame = static_cast<FreeFrame*>(storage);
        frame->next = free_[c];
        free_[c] = frame;
        ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(frame) + sizeof(FreeFrame),
                                  ClassSize(c) - sizeof(FreeFrame));
    }
    bool prepared = false;

private:
    std::array<FreeFrame*, kClasses> free_{};
};

// Trivially destructible, so it can still be read after the pool has gone at thread exit: frames
// released then (a world that outlives the thread's pool) go straight back to the heap.
thread_local bool t_closed = false;
thread_local Pool t_pool;

Pool::~Pool() {
    t_closed = true;
    for (size_t c = 0; c < kClasses; ++c)
        while (void* frame = take(c)) ::operator delete(frame);
}

}  // namespace

void* Allocate(size_t size) {
    const size_t c = ClassOf(size);
    if (c == kClasses) return ::operator new(size);
    if (!t_closed)
        if (void* frame = t_pool.take(c)) return frame;
    // Always the whole class, as the frame may end in another thread's pool.
    return ::operator new(ClassSize(c));
}

void Release(void* frame, size_t size) noexcept {
    const size_t c = ClassOf(size);
    if (c == kClasses || t_closed) {
        ::operator delete(frame);
        return;
    }
    t_pool.give(c, frame);
}

void Prepare() {
    if (t_closed || t_pool.prepared) return;
    t_pool.prepared = true;
    for (size_t c = 0; c < kClasses; ++c)
        for (int i = 0; i < kStock; ++i) t_pool.give(c, ::operator new(ClassSize(c)));
}

}  // namespace engine::routine_frames
