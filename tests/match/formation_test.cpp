// The leader's sunflower formation with its width limit, and spawning members into it.
#include <cmath>

#include "match_fixture.h"
#include "platform/tween/tween.h"

namespace match_test {
namespace {

// Slot i of the spiral, written out as the formation defines it (single precision).
glm::vec3 SpiralSlot(int i, float spacing, float angleStep) {
    const float r = std::sqrt(static_cast<float>(i)) * spacing;
    const float a = angleStep * static_cast<float>(i);
    return {r * std::cos(a), 0.f, r * std::sin(a)};
}

// z of a member pulled to the lane's edge: r × sin(Radius × i × i × k).
float EdgeZ(int i, float spacing, float angleStep, int k) {
    const float r = std::sqrt(static_cast<float>(i)) * spacing;
    return r * std::sin(angleStep * static_cast<float>(i) * static_cast<float>(i) * static_cast<float>(k));
}

class FormationTest : public MatchTest {
protected:
    // A new player-side leader with the spacing of the worked example, after its first frame.
    PlayerController& Leader() {
        PlayerController* leader = MakeLeader("Leader", true, {0.f, 0.f, 0.f});
        SetAuthored(*leader, "DistanceFator", 0.5f);
        SetAuthored(*leader, "Radius", 0.5f);
        step();
        return *leader;
    }
    static glm::vec3 LocalOf(const PlayerController& leader, int child) {
        return leader.transform().GetChild(child)->localPosition();
    }
};

TEST_F(FormationTest, WorkedExampleAndChildZeroStays) {
    PlayerController& leader = Leader();
    AddMembers(leader, 5);
    leader.transform().GetChild(0)->setLocalPosition({0.3f, 0.f, 0.1f});
    leader.FormatCollegues();
    seconds(0.6f);

    const glm::vec3 fourth = LocalOf(leader, 4);
    EXPECT_NEAR(fourth.x, -0.416f, 1e-3f);
    EXPECT_EQ(fourth.y, 0.f);
    EXPECT_NEAR(fourth.z, 0.909f, 1e-3f);
    EXPECT_EQ(LocalOf(leader, 0), glm::vec3(0.3f, 0.f, 0.1f)) << "child 0 is never moved";
    EXPECT_EQ(LabelOf(leader), "5");
}

TEST_F(FormationTest, WidthLimitOnlyAboveThirtyChildrenAndBeforeTheFinishLine) {
    // With spacing 0.5 and step 0.5, member 13 would stand at x = 1.761 and member 19 at
    // x = -2.172: both outside the 3.4-unit lane; member 4 is inside it.
    struct Case {
        int children;
        bool reachedEnd;
        bool limited;
    };
    const Case cases[] = {{30, false, false}, {31, false, true}, {31, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.children << " children, reached end " << c.reachedEnd);
        level->IsReachedToEnd = c.reachedEnd;
        PlayerController& leader = Leader();
        AddMembers(leader, c.children);
        leader.FormatCollegues();
        seconds(0.6f);

        EXPECT_EQ(LocalOf(leader, 4), SpiralSlot(4, 0.5f, 0.5f));
        if (c.limited) {
            // k is 1 + 12 for every member placed before: 145 for member 13, 217 for member 19.
            EXPECT_EQ(LocalOf(leader, 13), glm::vec3(1.7f, 0.f, EdgeZ(13, 0.5f, 0.5f, 145)));
            EXPECT_EQ(LocalOf(leader, 19), glm::vec3(-1.7f, 0.f, EdgeZ(19, 0.5f, 0.5f, 217)));
        } else {
            EXPECT_EQ(LocalOf(leader, 13), SpiralSlot(13, 0.5f, 0.5f));
            EXPECT_EQ(LocalOf(leader, 19), SpiralSlot(19, 0.5f, 0.5f));
        }
    }
}

TEST_F(FormationTest, NonMemberChildIsSkippedAndDoesNotAdvanceK) {
    PlayerController& leader = Leader();
    AddMembers(leader, 5);
    engine::Transform& holder = world.CreateGameObject("LabelHolder", &leader.transform())->transform();
    holder.setLocalPosition({9.f, 9.f, 9.f});
    AddMembers(leader, 25);  // 31 children: the width limit applies
    leader.FormatCollegues();
    seconds(0.6f);

    EXPECT_EQ(holder.localPosition(), glm::vec3(9.f, 9.f, 9.f));
    EXPECT_EQ(LocalOf(leader, 6), SpiralSlot(6, 0.5f, 0.5f)) << "slots follow the child index";
    // Eleven members stand before child 13, so k = 1 + 12 × 11.
    EXPECT_EQ(LocalOf(leader, 13), glm::vec3(1.7f, 0.f, EdgeZ(13, 0.5f, 0.5f, 133)));
    EXPECT_EQ(LabelOf(leader), "30");
}

TEST_F(FormationTest, SpawnedMembersStartAtTheCentreAndBurstToTheirSlots) {
    SetAuthored(*player, "DistanceFator", 0.5f);
    SetAuthored(*player, "Radius", 0.5f);
    engine::GameObject* memberTemplate = world.CreateGameObject("MemberTemplate", &templates->transform());
    memberTemplate->transform().setLocalPosition({30.f, 0.f, 0.f});
    auto* prototype = memberTemplate->AddComponent<Collegue>();
    prototype->Name = "Player";
    prototype->IsFollowingAnyOne = true;
    player->ColleguePrefab = memberTemplate;
    step();
    AddMembers(*player, 3);
    player->FormatCollegues();
    ASSERT_EQ(LabelOf(*player), "3");

    level->IsGamePlaying = true;
    player->transform().setPosition({-2.f, 0.f, 7.f});
    player->IntantiateCollegues2(5);

    ASSERT_EQ(player->AllCollegues.size(), 8u);
    EXPECT_EQ(LabelOf(*player), "8");
    for (size_t n = 3; n < 8; ++n) {
        const engine::GameObject* member = player->AllCollegues[n].get();
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->transform().parent(), &player->transform());
        EXPECT_EQ(member->transform().position(), glm::vec3(-2.f, 0.f, 7.f)) << "born at the centre";
    }
    seconds(0.6f);
    for (int child = 3; child < 8; ++child)
        EXPECT_EQ(LocalOf(*player, child), SpiralSlot(child, 0.5f, 0.5f)) << "child " << child;
    EXPECT_EQ(player->AllCollegues[7]->GetComponent<Collegue>()->AnimationName, "Run")
        << "a member spawned during play from a following template runs";
}

TEST_F(FormationTest, SpawningNothingOnlyRefreshesTheLabel) {
    step();
    for (int number : {0, -3}) {
        AddMembers(*player, 1);
        const size_t before = player->AllCollegues.size();
        player->IntantiateCollegues2(number);
        EXPECT_EQ(player->AllCollegues.size(), before) << number;
        EXPECT_EQ(LabelOf(*player), std::to_string(before)) << number;
    }
}

TEST_F(FormationTest, NewFormationRunsOnTopOfMovesStillRunning) {
    PlayerController& leader = Leader();
    AddMembers(leader, 3);
    leader.FormatCollegues();
    seconds(0.2f);
    leader.FormatCollegues();
    EXPECT_EQ(engine::tween::KillAll(*leader.transform().GetChild(2)), 2);
}

}  // namespace
}  // namespace match_test
