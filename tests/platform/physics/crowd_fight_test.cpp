// The crowd-fight workload end to end: contact timing (a pair found after a move is known in the
// next step), the trigger radius, one-for-one deaths and the run's repeatability.
#include "crowd_fight.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace {

struct FightResult {
    int frames = 0;
    int firstDeath = 0;
    size_t survivorsA = 0, survivorsB = 0;
    std::vector<int> deaths;
};

FightResult RunFight(int membersPerCrowd) {
    engine::Time::setFixedDeltaTime(crowd_fight::kStep);
    crowd_fight::Fight fight(membersPerCrowd, 600);
    for (int frame = 0; frame < 1000 && !fight.over; ++frame) fight.world.Step(crowd_fight::kStep);
    engine::Time::setFixedDeltaTime(0.02f);
    return {fight.frames, fight.firstDeath, fight.crowds[0].size(), fight.crowds[1].size(), fight.deaths};
}

TEST(CrowdFightTest, FightHitsTheReferenceCheckpoints) {
    engine::Log::setConsoleEnabled(false);
    struct Case {
        int members;
        int firstDeath;  // Exact: no pairing choice comes before it.
        int endFrame;    // Within a couple of frames: simultaneous contacts pair in report order.
    };
    for (const Case& c : {Case{100, 68, 142}, Case{300, 45, 160}}) {
        SCOPED_TRACE(c.members);
        const FightResult r = RunFight(c.members);
        EXPECT_EQ(r.firstDeath, c.firstDeath);
        EXPECT_NEAR(r.frames, c.endFrame, 2);
        EXPECT_EQ(r.survivorsA, 0u);
        EXPECT_EQ(r.survivorsB, 0u);
        EXPECT_EQ(r.deaths.size(), static_cast<size_t>(2 * c.members));
    }
}

TEST(CrowdFightTest, SameFightSameDeathsInTheSameOrder) {
    engine::Log::setConsoleEnabled(false);
    const FightResult first = RunFight(200);
    const FightResult second = RunFight(200);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.deaths, second.deaths);
}

}  // namespace
