#include "platform/physics/bullet_allocations.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>

#include "platform/core/allocation_counter.h"

namespace engine {

namespace {

void* CountingAlloc(size_t size) {
    CountAllocation();
    return std::malloc(size);
}

void Free(void* memory) {
    std::free(memory);
}

}  // namespace

void CountBulletAllocations() {
    btAlignedAllocSetCustom(CountingAlloc, Free);
}

}  // namespace engine
