// Members running to a target, idle groups joining a crowd, the fight at the end of the track,
// and the ambient crowd.
#include <string>
#include <vector>

#include "match/collegues_group.h"
#include "match/flocky_collegue.h"
#include "match/flocky_manager.h"
#include "match/player_manager.h"
#include "match_fixture.h"
#include "platform/core/random.h"

namespace match_test {
namespace {

class CrowdMembersTest : public MatchTest {};

TEST_F(CrowdMembersTest, FollowingMemberRunsTenUnitsPerSecondAndLandsOnItsTarget) {
    struct Case {
        float distance;
        bool stopped;
        float remaining;  // after one frame of 0.1 s
    };
    const Case cases[] = {{3.f, false, 2.f}, {0.5f, false, 0.f}, {3.f, true, 3.f}};
    level->IsGamePlaying = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << (c.stopped ? " stopped" : ""));
        engine::GameObject* target = world.CreateGameObject("Target");
        target->transform().setPosition({0.f, 0.f, 10.f + c.distance});
        auto* member = world.CreateGameObject("Runner")->AddComponent<Collegue>();
        member->transform().setPosition({0.f, 0.f, 10.f});
        member->IsFollowingAnyOne = true;
        member->IsStoped = c.stopped;
        member->Target = target;
        member->MovementSpeed = 1.f;  // not used by the running step
        world.Step(0.1f);
        EXPECT_NEAR(target->transform().position().z - member->transform().position().z, c.remaining, 1e-5f);
        if (c.remaining == 0.f) {
            EXPECT_EQ(member->transform().position(), target->transform().position());
        }
    }

    // Without a target it never runs by itself, and a bound call to Move only starts the run.
    auto* loner = world.CreateGameObject("Loner")->AddComponent<Collegue>();
    loner->IsFollowingAnyOne = true;
    world.Step(0.1f);
    loner->PlayAnimation("Idle");
    ASSERT_TRUE(engine::CallMethod(*loner, "Move", {}));
    EXPECT_EQ(loner->AnimationName, "Run");
    EXPECT_EQ(loner->transform().position(), glm::vec3(0.f));
}

class GroupTest : public MatchTest {
protected:
    GroupTest() {
        engine::GameObject* object = world.CreateGameObject("Group");
        object->transform().setPosition({2.f, 0.f, 20.f});
        group = object->AddComponent<ColleguesGroup>();
        groupCollider = object->AddComponent<engine::SphereCollider>();
        groupCollider->isTrigger = true;
        for (int n = 0; n < 3; ++n) {
            engine::GameObject* figure = world.CreateGameObject("Idle", &object->transform());
            figure->transform().setLocalPosition({0.5f * static_cast<float>(n), 0.f, 0.f});
            auto* member = figure->AddComponent<Collegue>();
            member->Name = "Opponent";
            member->IsStoped = true;
            group->AllGroupsCollegues.push_back(member);
        }
        AddMember(*player, {}, false);
        AddMember(*opponent, {}, false);
        step();
    }
    engine::Collider& ColliderOf(PlayerController& leader) {
        return *leader.GetComponent<engine::Collider>();
    }

    ColleguesGroup* group = nullptr;
    engine::SphereCollider* groupCollider = nullptr;
};

TEST_F(GroupTest, FirstLeaderTakesTheWholeGroupAndTheGroupNeverReactsAgain) {
    group->OnTriggerEnter(*groupCollider);  // not a leader: ignored
    EXPECT_EQ(opponent->AllCollegues.size(), 1u);

    const glm::vec3 standing = group->AllGroupsCollegues[2]->transform().position();
    group->OnTriggerEnter(ColliderOf(*opponent));
    group->OnTriggerEnter(ColliderOf(*player));  // e.g. in the same physics step

    ASSERT_EQ(opponent->AllCollegues.size(), 4u);
    EXPECT_EQ(player->AllCollegues.size(), 1u) << "the player's leader gains nothing";
    EXPECT_EQ(LabelOf(*opponent), "4");
    EXPECT_FALSE(groupCollider->enabled());
    for (const auto& recruit : group->AllGroupsCollegues) {
        EXPECT_EQ(recruit->transform().parent(), &opponent->transform());
        EXPECT_TRUE(recruit->IsFollowingAnyOne);
        EXPECT_FALSE(recruit->IsStoped);
        EXPECT_EQ(recruit->AnimationName, "Run");
    }
    EXPECT_EQ(group->AllGroupsCollegues[2]->transform().position(), standing) << "re-parented in place";
    EXPECT_EQ(opponent->AllCollegues.back(), &group->AllGroupsCollegues[2]->gameObject())
        << "joined in order";
}

TEST_F(CrowdMembersTest, FightClosesInOnTheFrontFigureAndEndsWhenTheOtherCrowdIsEmpty) {
    Collegue* front = AddMember(*opponent, {0.f, 0.f, 3.f}, false);
    AddMember(*player, {0.f, 0.f, 0.f}, false);
    AddMember(*player, {1.f, 0.5f, 0.f}, false);
    level->IsReachedToEnd = true;
    step();
    ASSERT_TRUE(engine::CallMethod(*player, "StartAttacking", {}));
    EXPECT_TRUE(player->IsAttack);
    EXPECT_FALSE(player->GetComponent<engine::SplineFollower>()->enabled()) << "the path following stops";

    const glm::vec3 p = front->transform().position();
    const glm::vec3 q = player->AllCollegues[1]->transform().position();
    world.Step(0.25f);
    const glm::vec3 moved = player->AllCollegues[1]->transform().position();
    EXPECT_NEAR(moved.x, q.x + (p.x - q.x) * 0.25f, 1e-5f);
    EXPECT_EQ(moved.y, q.y) << "members keep their own height";
    EXPECT_NEAR(moved.z, q.z + (p.z - q.z) * 0.25f, 1e-5f);

    opponent->IsAttack = true;
    front->Death();
    step();
    EXPECT_FALSE(player->IsAttack);
    EXPECT_FALSE(opponent->IsAttack);
    for (const auto& member : player->AllCollegues)
        EXPECT_EQ(member->transform().eulerAngles(), glm::vec3(0.f)) << "winners turn back to zero rotation";
}

TEST_F(CrowdMembersTest, FinalPhaseBindingsDriveTheSplineFollower) {
    step();
    auto* follower = opponent->GetComponent<engine::SplineFollower>();
    follower->followSpeed = 11.5f;
    opponent->SetSpeed(5.f);
    ASSERT_TRUE(engine::CallMethod(*opponent, "NormalizeSpeed", {}));
    EXPECT_EQ(follower->followSpeed, 5.f);

    AddMember(*opponent, {}, false);
    ASSERT_TRUE(engine::CallMethod(*opponent, "FormateIntheEnd", {}));
    EXPECT_TRUE(follower->follow) << "a crowd with members follows on";
    opponent->AllCollegues.clear();
    ASSERT_TRUE(engine::CallMethod(*opponent, "FormateIntheEnd", {}));
    EXPECT_FALSE(follower->follow) << "an empty crowd stops on its path";
}

TEST_F(CrowdMembersTest, AmbientCrowdScattersItsFiguresAroundTheManager) {
    engine::GameObject* figure = world.CreateGameObject("Friend", &templates->transform());
    figure->AddComponent<FlockyCollegue>();
    struct Case {
        float limit;
        size_t created;
    };
    for (const Case c : {Case{0.f, 0}, Case{10.f, 10}, Case{10.5f, 11}}) {
        engine::GameObject* object = world.CreateGameObject("Flock");
        object->transform().setPosition({0.f, 0.f, 50.f});
        auto* manager = object->AddComponent<FlockyManager>();
        manager->CollegueFriendPrefabe = figure;
        manager->InstantiationLimit = c.limit;
        step();
        ASSERT_EQ(manager->AllCollegues.size(), c.created) << c.limit;
        for (const auto& created : manager->AllCollegues) {
            const glm::vec3 d = created->transform().position() - glm::vec3(0.f, 0.f, 50.f);
            EXPECT_LE(glm::abs(d.x), 5.f);
            EXPECT_LE(glm::abs(d.y), 5.f);
            EXPECT_LE(glm::abs(d.z), 5.f);
        }
    }
}

TEST_F(CrowdMembersTest, SeededAmbientCrowdRepeats) {
    engine::GameObject* figure = world.CreateGameObject("Friend", &templates->transform());
    auto scatter = [&] {
        engine::Random::InitState(7);
        auto* manager = world.CreateGameObject("Flock")->AddComponent<FlockyManager>();
        manager->CollegueFriendPrefabe = figure;
        step();
        std::vector<glm::vec3> at;
        for (const auto& created : manager->AllCollegues) at.push_back(created->transform().position());
        return at;
    };
    const std::vector<glm::vec3> first = scatter();
    EXPECT_EQ(scatter(), first);
}

TEST_F(CrowdMembersTest, SelfContainedCrowdGrowsFiftyFoldAtAGate) {
    engine::GameObject* figure = world.CreateGameObject("Figure", &templates->transform());
    engine::GameObject* object = world.CreateGameObject("Crowd");
    auto* crowd = object->AddComponent<PlayerManager>();
    crowd->ColleguePrefabe = figure;
    world.CreateGameObject("Figure", &object->transform());
    world.CreateGameObject("Figure", &object->transform());
    step();
    ASSERT_EQ(crowd->Count, 2);

    auto* gate = world.CreateGameObject("gate")->AddComponent<engine::BoxCollider>();
    auto* wall = world.CreateGameObject("wall")->AddComponent<engine::BoxCollider>();
    crowd->OnTriggerEnter(*wall);
    EXPECT_EQ(crowd->Count, 2) << "other names do nothing";
    const engine::Ref<engine::GameObject> gateObject = &gate->gameObject();
    crowd->OnTriggerEnter(*gate);
    EXPECT_EQ(crowd->Count, 102);
    EXPECT_EQ(object->transform().childCount(), 102);
    step();
    EXPECT_FALSE(gateObject) << "the gate is used up";
}

}  // namespace
}  // namespace match_test
