// `laneclash --stress N`: the crowd-fight workload on the engine systems of a headless run. Its
// checkpoints come from the workload's reference model: contact timing (a pair found after a move
// is known in the next step), the trigger radius and one-for-one deaths; and a run repeats.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/app/stress_command.h"
#include "platform/core/log.h"

namespace {

TEST(StressTest, FightHitsTheReferenceCheckpoints) {
    engine::Log::setConsoleEnabled(false);
    struct Case {
        int members;
        int firstDeath;  // Exact: no pairing choice comes before it.
        int endFrame;    // Within a couple of frames: simultaneous contacts pair in report order.
    };
    for (const Case& c : {Case{100, 68, 142}, Case{300, 45, 160}}) {
        SCOPED_TRACE(c.members);
        const engine::StressResult r = engine::RunStressFight(c.members);
        EXPECT_EQ(r.firstDeath, c.firstDeath);
        EXPECT_NEAR(r.frames, c.endFrame, 2);
        EXPECT_EQ(r.physicsSteps, r.frames) << "one physics step a frame";
        EXPECT_EQ(r.survivorsA, 0u);
        EXPECT_EQ(r.survivorsB, 0u);
        EXPECT_EQ(r.deaths.size(), static_cast<size_t>(2 * c.members));
    }
}

TEST(StressTest, SameFightSameDeathsInTheSameOrder) {
    engine::Log::setConsoleEnabled(false);
    const engine::StressResult first = engine::RunStressFight(300);
    const engine::StressResult second = engine::RunStressFight(300);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.deaths, second.deaths);
}

// Every frame of the fight, deaths and destruction included, runs on what was made up front: the
// physics library's pools, the contact buffers, the slot tables' free lists.
TEST(StressTest, NoFrameOfTheFightAllocates) {
    engine::Log::setConsoleEnabled(false);
    const engine::StressResult r = engine::RunStressFight(1000);
    EXPECT_EQ(r.survivorsA + r.survivorsB, 0u);
    EXPECT_EQ(r.allocations, 0u) << "over " << r.frames << " frames";
}

TEST(StressTest, PrintsTheWorkloadLineThenTheCosts) {
    engine::StressResult r;
    r.members = 100;
    r.frames = 142;
    r.wallSeconds = 0.5;
    r.spawnSeconds = 0.25;
    r.allocations = 284;
    r.peakResidentMb = 42.5;
    r.firstDeath = 68;
    r.physicsSteps = 142;
    std::ostringstream out;
    engine::PrintStressResult(r, out);
    EXPECT_EQ(out.str(),
              "laneclash N=100 frames=142 wall_s=0.500 fps=284.0 survivors=0/0\n"
              "laneclash spawn_s=0.250 peak_rss_mb=42.5 allocs_per_frame=2.0 first_death_frame=68 "
              "physics_steps=142\n");
}

}  // namespace
