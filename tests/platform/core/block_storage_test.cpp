#include "platform/core/block_storage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/allocation_counter.h"

using namespace engine;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapOnly = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kHeapOnly = true;
#else
constexpr bool kHeapOnly = false;
#endif
#else
constexpr bool kHeapOnly = false;
#endif

}  // namespace

TEST(BlockStorage, ObjectsOfOneClassLieSideBySideAndGivenBackStorageIsReused) {
    if (kHeapOnly) GTEST_SKIP() << "sanitizer builds take every object from the heap";
    // A size no other test of this process uses, so the class starts empty here.
    constexpr size_t kSize = 496;
    std::vector<char*> made;
    made.reserve(100);
    const uint64_t before = AllocationCount();
    for (int i = 0; i < 100; ++i) made.push_back(static_cast<char*>(block_storage::Allocate(kSize)));
    EXPECT_LE(AllocationCount() - before, 2u) << "100 objects of 496 bytes fill one 64 KB block";
    size_t adjacent = 0;
    for (size_t i = 1; i < made.size(); ++i) adjacent += made[i] == made[i - 1] + kSize;
    EXPECT_GE(adjacent, made.size() - 2);
    for (char* p : made) EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);

    block_storage::Release(made[40], kSize);
    const uint64_t reuse = AllocationCount();
    EXPECT_EQ(block_storage::Allocate(kSize), made[40]);
    EXPECT_EQ(AllocationCount(), reuse);
    for (char* p : made) block_storage::Release(p, kSize);
}

TEST(BlockStorage, LargeObjectsComeFromTheHeap) {
    const uint64_t before = AllocationCount();
    void* p = block_storage::Allocate(block_storage::kLargest + 1);
    EXPECT_EQ(AllocationCount() - before, 1u);
    block_storage::Release(p, block_storage::kLargest + 1);
}
