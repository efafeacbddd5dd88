#include <string>
#include <vector>

#include "platform/core/random.h"
#include "support/world_fixture.h"

using namespace engine;

namespace {

class Owner : public Script {
public:
    std::vector<std::string> log;

    Routine WaitThenMark(float seconds) {
        log.push_back("begin");
        co_await WaitForSeconds{seconds};
        log.push_back("after " + std::to_string(Time::frameCount()));
    }
    Routine NextFrameTwice() {
        co_await NextFrame{};
        log.push_back("frame " + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        log.push_back("frame " + std::to_string(Time::frameCount()));
    }
    Routine FramesThenFixed() {
        co_await WaitFrames{3};
        log.push_back("frames " + std::to_string(Time::frameCount()));
        co_await WaitForFixedUpdate{};
        log.push_back(std::string("fixed ") + (Time::inFixedStep() ? "in step" : "outside"));
    }
};

class RoutineTest : public testing_support::WorldTest {
protected:
    Owner* owner = world.CreateGameObject("owner")->AddComponent<Owner>();
};

TEST_F(RoutineTest, RunsToItsFirstWaitInsideStartCoroutine) {
    owner->StartCoroutine(owner->WaitThenMark(1.f));
    EXPECT_EQ(owner->log, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, SecondsWaitEndsOnTheFrameThatReachesIt) {
    owner->StartCoroutine(owner->WaitThenMark(0.1f));
    step(4);  // 0.08 s of game time
    EXPECT_EQ(owner->log.size(), 1u);
    step(1);  // 0.10 s
    EXPECT_EQ(owner->log.back(), "after 5");
}

TEST_F(RoutineTest, TimeScaleZeroHoldsSecondsWaitsButNotFrameWaits) {
    Time::setTimeScale(0.f);
    owner->StartCoroutine(owner->WaitThenMark(0.05f));
    owner->StartCoroutine(owner->FramesThenFixed());
    step(10);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"begin", "frames 3"}))
        << "no physics step and no scaled time pass at time scale 0";
    Time::setTimeScale(1.f);
    step(3);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"begin", "frames 3", "fixed in step", "after 13"}));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    step();
    owner->StartCoroutine(owner->NextFrameTwice());
    step(3);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"frame 2", "frame 3"}));
}

TEST_F(RoutineTest, DeactivatingTheOwnerEndsItsRoutines) {
    owner->StartCoroutine(owner->WaitThenMark(0.02f));
    owner->gameObject().SetActive(false);
    owner->gameObject().SetActive(true);
    step(5);
    EXPECT_EQ(owner->log, std::vector<std::string>{"begin"});
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    Routine r = owner->StartCoroutine(owner->WaitThenMark(0.04f));
    world.Destroy(&owner->gameObject());
    step(5);
    EXPECT_EQ(world.routineCount(), 0u);
    EXPECT_FALSE(r.done()) << "the frame stays suspended and is freed with its last handle";
}

TEST_F(RoutineTest, StartingASuspendedRoutineAgainAdvancesItAtOnce) {
    Routine stored = owner->WaitThenMark(10.f);
    owner->StartCoroutine(stored);
    step(2);
    EXPECT_EQ(owner->log.size(), 1u);
    owner->StartCoroutine(stored);
    ASSERT_EQ(owner->log.size(), 2u) << "the wait is skipped, the routine runs to its end now";
    EXPECT_TRUE(stored.done());
    owner->StartCoroutine(stored);  // finished: nothing happens
    EXPECT_EQ(owner->log.size(), 2u);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(RoutineTest, StopCoroutineLeavesOthersRunning) {
    Routine a = owner->StartCoroutine(owner->WaitThenMark(0.02f));
    Routine b = owner->StartCoroutine(owner->NextFrameTwice());
    owner->StopCoroutine(a);
    step(3);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"begin", "frame 1", "frame 2"}));
}

TEST(DeterminismTest, SameSeedAndFrameTimesGiveTheSameRun) {
    auto run = [] {
        Log::setConsoleEnabled(false);
        World world;
        Random::InitState(1234);
        struct Walker : Script {
            float x = 0;
            void Update() override { x += Random::Range(-1.f, 1.f) * Time::deltaTime(); }
        };
        std::vector<Walker*> walkers;
        for (int i = 0; i < 10; ++i) walkers.push_back(world.CreateGameObject("w")->AddComponent<Walker>());
        for (int f = 0; f < 100; ++f) world.Step(1.f / 60.f);
        std::vector<float> xs;
        for (auto* w : walkers) xs.push_back(w->x);
        return xs;
    };
    EXPECT_EQ(run(), run());
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random::InitState(7);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawMin |= v == 3;
        sawMaxMinusOne |= v == 6;
        const float f = Random::Range(-2.f, 5.f);
        ASSERT_GE(f, -2.f);
        ASSERT_LE(f, 5.f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its start";
}

}  // namespace
