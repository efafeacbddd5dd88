#pragma once
// Counts heap allocations, so a benchmark, a test or `laneclash --stress` can show that a frame
// allocates nothing. Linking a program that calls AllocationCount() replaces the global operator
// new of that whole program with one that counts (one relaxed atomic add per allocation) and
// then calls malloc. The physics library counts its own allocations here too once
// CountBulletAllocations() (platform/physics/bullet_allocations.h) has run.

#include <cstdint>

namespace engine {

// Heap allocations made since the program started, on every thread.
uint64_t AllocationCount();
// For allocators that bypass operator new (the physics library's hooks): counts one allocation.
void CountAllocation();

}  // namespace engine
