#pragma once
// Bullet allocates through its own hooks (plain malloc), which the global operator new never
// sees. After this call every allocation Bullet makes is counted in AllocationCount()
// (platform/core/allocation_counter.h). Call it before the first physics world is made.

namespace engine {

void CountBulletAllocations();

}  // namespace engine
