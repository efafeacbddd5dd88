#pragma once
// Heap allocations so far (the engine's counting allocator; see platform/core/allocation_counter.h),
// so benchmarks can show that a frame in steady state allocates nothing.
#include <cstdint>

#include "platform/core/allocation_counter.h"

namespace bench {
inline uint64_t allocationCount() {
    return engine::AllocationCount();
}
}  // namespace bench
