#pragma once
// Counts heap allocations made through operator new, so benchmarks can show that a frame in
// steady state allocates nothing. The counting operator new lives in alloc_counter.cpp.
#include <cstdint>

namespace bench {
uint64_t allocationCount();
}
