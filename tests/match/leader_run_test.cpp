// The leader's forward running in its lane, its speed rule, and the member's start animation.
#include "match_fixture.h"
#include "persistence/game_manager.h"

namespace match_test {
namespace {

class LeaderRunTest : public MatchTest {};

TEST_F(LeaderRunTest, RunsForwardInItsLaneAtItsSpeedOnlyWhilePlayingOnTheTrack) {
    struct Case {
        const char* name;
        float speed;
        bool playing;
        bool reachedEnd;
        float advance;  // along z after 0.5 s
    };
    const Case cases[] = {
        {"running", 4.f, true, false, 2.f},
        {"speed below zero stands", -3.f, true, false, 0.f},
        {"not playing", 4.f, false, false, 0.f},
        {"past the finish line", 4.f, true, true, 0.f},
    };
    step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerController* leader = MakeLeader("Runner", true, {0.f, 0.f, 0.f});
        SetAuthored(*leader, "PositionOffset", glm::vec3(1.5f, 0.f, 0.f));
        step();
        leader->SetSpeed(c.speed);
        leader->transform().setPosition({-0.4f, 0.f, 3.f});  // knocked out of its lane
        level->IsGamePlaying = c.playing;
        level->IsReachedToEnd = c.reachedEnd;
        seconds(0.5f);

        const glm::vec3 at = leader->transform().position();
        EXPECT_NEAR(at.z, 3.f + c.advance, 1e-4f);
        if (c.advance > 0.f) {
            EXPECT_EQ(at.x, 1.5f) << "pinned to its lane";
            EXPECT_EQ(at.y, 0.f);
        }
        EXPECT_GE(leader->MovementSpeed, 0.f);
    }
}

TEST_F(LeaderRunTest, TakesTheTunedSpeedWhenCreatedAndNeverANegativeOne) {
    PlayerController* leader = MakeLeader("Runner", true, {});
    EXPECT_EQ(leader->MovementSpeed, GameManager::Instance().MovementSpeed()) << "read when created";
    leader->MovementSpeed = -2.f;
    step();
    EXPECT_EQ(leader->MovementSpeed, 0.f) << "stored as 0 when it first runs";
}

TEST_F(LeaderRunTest, StoppingDistanceGrowsByHalfAUnitPerCall) {
    EXPECT_FLOAT_EQ(player->IncreaseAgentStopingDist(), 0.55f);
    EXPECT_FLOAT_EQ(player->IncreaseAgentStopingDist(), 1.05f);
}

// A member idles at its start unless it belongs to a crowd while the match is running.
TEST_F(LeaderRunTest, MemberStartsIdleUnlessFollowingDuringPlay) {
    struct Case {
        bool following;
        bool playing;
        const char* animation;
    };
    for (const Case c : {Case{true, true, "Run"}, Case{true, false, "Idle"}, Case{false, true, "Idle"}}) {
        SCOPED_TRACE(testing::Message() << "following " << c.following << ", playing " << c.playing);
        level->IsGamePlaying = c.playing;
        Collegue* member = AddMember(*player, {}, false);
        member->IsFollowingAnyOne = c.following;
        step();
        EXPECT_EQ(member->AnimationName, c.animation);
    }
}

}  // namespace
}  // namespace match_test
