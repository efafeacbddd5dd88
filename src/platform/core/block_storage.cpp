#include "platform/core/block_storage.h"

#include <array>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define LANECLASH_HEAP_ONLY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LANECLASH_HEAP_ONLY 1
#endif
#endif

namespace engine::block_storage {

#ifndef LANECLASH_HEAP_ONLY

namespace {

constexpr size_t kStep = 16;  // Class c holds objects of up to (c + 1) * 16 bytes.
constexpr size_t kClasses = kLargest / kStep;
constexpr size_t kBlockBytes = 64 * 1024;

size_t ClassOf(size_t size) {
    return size == 0 ? 0 : (size - 1) / kStep;
}

struct Free {
    Free* next;
};

struct SizeClass {
    Free* free = nullptr;  // Storage given back, newest first.
    char* next = nullptr;  // The unused rest of the newest block.
    char* end = nullptr;
};

class Storage {
public:
    void* take(size_t c) {
        const std::lock_guard<std::mutex> lock(mutex_);
        SizeClass& sc = classes_[c];
        if (Free* f = sc.free) {
            sc.free = f->next;
            return f;
        }
        const size_t bytes = (c + 1) * kStep;
        if (sc.next == nullptr || static_cast<size_t>(sc.end - sc.next) < bytes) {
            sc.next = static_cast<char*>(::operator new(kBlockBytes));
            sc.end = sc.next + kBlockBytes;
        }
        void* storage = sc.next;
        sc.next += bytes;
        return storage;
    }
    void give(size_t c, void* storage) noexcept {
        const std::lock_guard<std::mutex> lock(mutex_);
        auto* f = static_cast<Free*>(storage);
        f->next = classes_[c].free;
        classes_[c].free = f;
    }

private:
    std::mutex mutex_;
    std::array<SizeClass, kClasses> classes_{};
};

// Made on first use and never destroyed: objects may be released during static destruction.
Storage& Blocks() {
    static Storage* const s = new Storage();
    return *s;
}

}  // namespace

void* Allocate(size_t size) {
    if (size > kLargest) return ::operator new(size);
    return Blocks().take(ClassOf(size));
}

void Release(void* storage, size_t size) noexcept {
    if (storage == nullptr) return;
    if (size > kLargest) {
        ::operator delete(storage);
        return;
    }
    Blocks().give(ClassOf(size), storage);
}

#else

void* Allocate(size_t size) {
    return ::operator new(size);
}

void Release(void* storage, size_t /*size*/) noexcept {
    ::operator delete(storage);
}

#endif

}  // namespace engine::block_storage
