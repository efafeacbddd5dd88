// The finish line: what each leader's crossing changes, what it ignores, and the match end when
// a crowd arrives with no members.
#include "match/winning_line.h"

#include <vector>

#include "match/sunflower_slot.h"
#include "match_fixture.h"
#include "platform/spline/spline_path.h"
#include "throwing/ai_projectile.h"
#include "throwing/trajectory.h"

namespace match_test {
namespace {

constexpr float kSpacing = 0.5f;
constexpr float kAngleStep = 0.5f;
constexpr float kRunningSpeed = 5.f;

class WinningLineTest : public MatchTest {
protected:
    WinningLineTest() {
        world.BeginBuild();
        for (PlayerController* leader : {player, opponent}) {
            SetAuthored(*leader, "DistanceFator", kSpacing);
            SetAuthored(*leader, "Radius", kAngleStep);
            leader->GetComponent<engine::SplineFollower>()->follow = false;
            leader->MovementSpeed = kRunningSpeed;
        }
        // The launcher with its markers and a ball waiting; its own per-frame work stays off. The
        // balls stand outside the crowds, so the members' child indices stay as they are.
        engine::GameObject* launcherObject = world.CreateGameObject("Launcher");
        launcher = launcherObject->AddComponent<Trajectory>();
        launcher->setEnabled(false);
        launcher->target = &world.CreateGameObject("Target")->transform();
        launcher->targetOnHit = &world.CreateGameObject("TargetOnHit")->transform();
        launcher->projectile = world.CreateGameObject("WaitingBall");
        player->TrajectoryLauncher = launcher;

        thrower = opponent->gameObject().AddComponent<AIProjectile>();
        thrower->Projectile = &world.CreateGameObject("OpponentBall")->transform();

        playerPath = MakePath("PlayerPath", -2.f);
        opponentPath = MakePath("OpponentPath", 2.f);
        engine::GameObject* lineObject = world.CreateGameObject("FinishLine");
        box = lineObject->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        line = lineObject->AddComponent<WinningLine>();
        line->PlayerSpline = playerPath;
        line->OpponentSpline = opponentPath;
        world.EndBuild();
        step();
    }

    engine::SplinePath* MakePath(const char* name, float x) {
        auto* path = world.CreateGameObject(name)->AddComponent<engine::SplinePath>();
        path->points = {{x, 0.f, 40.f}, {x, 0.f, 50.f}, {0.f, 0.f, 60.f}};
        return path;
    }

    // Members that run with their leader; the front figure's collider is off, as on the track.
    void Crowd(PlayerController& leader, int members) {
        for (int i = 0; i < members; ++i) AddMember(leader);
        if (members > 0) leader.AllCollegues.front()->GetComponent<engine::Collider>()->setEnabled(false);
    }

    void Cross(PlayerController& leader) { line->OnTriggerEnter(*leader.GetComponent<engine::Collider>()); }

    static engine::SplineFollower& FollowerOf(PlayerController& leader) {
        return *leader.GetComponent<engine::SplineFollower>();
    }
    static bool FrontColliderOn(const PlayerController& leader) {
        return leader.AllCollegues.front()->GetComponent<engine::Collider>()->enabled();
    }
    static bool CountShown(const PlayerController& leader) {
        return leader.CountText->transform().parent()->gameObject().activeSelf();
    }
    // Every member stands at its spiral slot, with no lane-width limit.
    static void ExpectFullSpiral(const PlayerController& leader) {
        for (int i = 1; i < leader.transform().childCount(); ++i) {
            const engine::Transform* child = leader.transform().GetChild(i);
            if (child->GetComponent<Collegue>() == nullptr) continue;
            const glm::vec3 slot = SunflowerSlot(i, kSpacing, kAngleStep);
            EXPECT_NEAR(child->localPosition().x, slot.x, 1e-4f) << leader.name() << " child " << i;
            EXPECT_NEAR(child->localPosition().z, slot.z, 1e-4f) << leader.name() << " child " << i;
        }
    }

    Trajectory* launcher = nullptr;
    AIProjectile* thrower = nullptr;
    engine::SplinePath* playerPath = nullptr;
    engine::SplinePath* opponentPath = nullptr;
    engine::BoxCollider* box = nullptr;
    WinningLine* line = nullptr;
};

TEST_F(WinningLineTest, PlayerCrossingStartsTheFinalPhase) {
    // Over 30 children: on the track the formation would keep the crowd within its lane.
    Crowd(*player, 33);
    Crowd(*opponent, 33);
    engine::Ref<engine::GameObject> waitingBall = launcher->projectile;
    player->ShowHideCountText(true);

    Cross(*player);
    EXPECT_TRUE(level->IsReachedToEnd);
    EXPECT_FALSE(launcher->target->gameObject().activeSelf());
    EXPECT_FALSE(launcher->targetOnHit->gameObject().activeSelf());
    EXPECT_TRUE(FrontColliderOn(*player));
    EXPECT_EQ(FollowerOf(*player).spline.get(), playerPath);
    EXPECT_FLOAT_EQ(FollowerOf(*player).followSpeed, kRunningSpeed);
    EXPECT_TRUE(FollowerOf(*player).follow);
    EXPECT_FALSE(CountShown(*player));
    EXPECT_FALSE(box->enabled()) << "disarmed for the rest of the level";
    EXPECT_FALSE(FollowerOf(*opponent).follow) << "the opponent starts its path at its own crossing";
    EXPECT_TRUE(raised.empty());

    seconds(0.75f);
    EXPECT_FALSE(waitingBall) << "the waiting ball is destroyed";
    ExpectFullSpiral(*player);
    ExpectFullSpiral(*opponent);
}

TEST_F(WinningLineTest, OpponentCrossingSendsItAlongItsPathFasterUntilNormalised) {
    Crowd(*player, 3);
    Crowd(*opponent, 3);
    engine::Ref<engine::Transform> opponentBall = thrower->Projectile;
    opponent->ShowHideCountText(true);

    Cross(*opponent);
    EXPECT_EQ(FollowerOf(*opponent).spline.get(), opponentPath);
    EXPECT_FLOAT_EQ(FollowerOf(*opponent).followSpeed, 11.5f);
    EXPECT_TRUE(FollowerOf(*opponent).follow);
    EXPECT_TRUE(FrontColliderOn(*opponent));
    EXPECT_FALSE(CountShown(*opponent));
    EXPECT_FALSE(level->IsReachedToEnd);
    EXPECT_TRUE(box->enabled()) << "only the player's crossing disarms the line";
    EXPECT_TRUE(launcher->target->gameObject().activeSelf());

    opponent->NormalizeSpeed();
    EXPECT_FLOAT_EQ(FollowerOf(*opponent).followSpeed, kRunningSpeed);
    step();
    EXPECT_FALSE(opponentBall) << "the thrower's ball is destroyed";
}

TEST_F(WinningLineTest, ContactsWithoutALeaderAreIgnored) {
    Crowd(*player, 2);
    engine::GameObject* ball = world.CreateGameObject("Ball");
    auto* ballCollider = ball->AddComponent<engine::SphereCollider>();
    ballCollider->isTrigger = true;

    line->OnTriggerEnter(*player->AllCollegues[1]->GetComponent<engine::Collider>());
    line->OnTriggerEnter(*ballCollider);
    EXPECT_FALSE(level->IsReachedToEnd);
    EXPECT_TRUE(box->enabled());
    EXPECT_FALSE(FollowerOf(*player).follow);
    EXPECT_TRUE(launcher->projectile);
}

// A crowd with no members cannot fight, so no death could end the match: once the final phase
// has begun an empty crowd loses at once, and with both empty the player loses.
struct EmptyCrowdCase {
    const char* name;
    int playerMembers;
    int opponentMembers;
    bool opponentFirst;  // the opponent's leader crosses before the player's
    std::vector<GameState> raisedAfterOpponent;
    std::vector<GameState> raisedAtEnd;
};
void PrintTo(const EmptyCrowdCase& c, std::ostream* os) {
    *os << c.name;
}

class EmptyCrowdTest : public WinningLineTest, public ::testing::WithParamInterface<EmptyCrowdCase> {};

TEST_P(EmptyCrowdTest, AnEmptyCrowdLosesWhenTheFinalPhaseBegins) {
    const EmptyCrowdCase& c = GetParam();
    Crowd(*player, c.playerMembers);
    Crowd(*opponent, c.opponentMembers);
    if (c.opponentFirst) {
        Cross(*opponent);
        EXPECT_EQ(raised, c.raisedAfterOpponent) << "on the track an empty crowd may still gain members";
        Cross(*player);
    } else {
        Cross(*player);
        Cross(*opponent);
    }
    EXPECT_EQ(raised, c.raisedAtEnd);
    EXPECT_EQ(level->IsGameEnd, !c.raisedAtEnd.empty());
    EXPECT_TRUE(level->IsReachedToEnd);
}

using GS = GameState;
INSTANTIATE_TEST_SUITE_P(
    Finish, EmptyCrowdTest,
    ::testing::Values(EmptyCrowdCase{"both_crowds_fight", 3, 2, true, {}, {}},
                      EmptyCrowdCase{"player_empty", 0, 2, true, {}, {GS::LevelFail}},
                      EmptyCrowdCase{"opponent_empty_arrives_first", 3, 0, true, {}, {GS::LevelComplete}},
                      EmptyCrowdCase{"opponent_empty_arrives_after", 3, 0, false, {}, {GS::LevelComplete}},
                      EmptyCrowdCase{"both_empty", 0, 0, true, {}, {GS::LevelFail}},
                      EmptyCrowdCase{"both_empty_player_first", 0, 0, false, {}, {GS::LevelFail}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace match_test
