// Routine frames come from a pool per thread: starting a routine in a frame allocates nothing,
// neither the first routines of a thread's first world (the pool's stock) nor, once the pool has
// grown to a burst of routines alive at once, later bursts (the frames of finished routines are
// reused).
#include <cstdint>
#include <thread>

#include "platform/core/allocation_counter.h"
#include "support/world_fixture.h"

using namespace engine;

namespace {

class Counter : public Script {
public:
    int resumed = 0;
    Routine CountNextFrame() {
        co_await NextFrame{};
        ++resumed;
    }
    Routine CountAfter(float seconds) {
        co_await WaitForSeconds{seconds};
        ++resumed;
    }
};

class RoutineFramesTest : public testing_support::WorldTest {
protected:
    Counter* counter = world.CreateGameObject("counter")->AddComponent<Counter>();
};

TEST_F(RoutineFramesTest, FramesOfFinishedRoutinesAreReusedByLaterOnes) {
    // Far more at once than the pool starts with: the first burst grows it.
    constexpr int kAtOnce = 64;
    for (int round = 0; round < 3; ++round) {
        const uint64_t before = AllocationCount();
        for (int i = 0; i < kAtOnce; ++i) counter->StartCoroutine(counter->CountNextFrame());
        step();
        if (round > 0) {
            EXPECT_EQ(AllocationCount() - before, 0u) << "round " << round;
        }
    }
    EXPECT_EQ(counter->resumed, 3 * kAtOnce);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST(RoutineFramesThreadTest, TheFirstRoutinesOfAThreadsFirstWorldAllocateNothing) {
    // A fresh thread has a fresh pool, stocked when its first world is made.
    uint64_t made = 0;
    int resumed = 0;
    std::thread run([&] {
        Log::setConsoleEnabled(false);
        World world;
        auto* counter = world.CreateGameObject("counter")->AddComponent<Counter>();
        world.Step(0.02f);
        const uint64_t before = AllocationCount();
        for (int i = 0; i < 2; ++i) {
            counter->StartCoroutine(counter->CountNextFrame());
            counter->StartCoroutine(counter->CountAfter(0.02f));
        }
        world.Step(0.02f);
        made = AllocationCount() - before;
        resumed = counter->resumed;
    });
    run.join();
    EXPECT_EQ(made, 0u);
    EXPECT_EQ(resumed, 4);
}

}  // namespace
