// The ball's homing and its end with the level, and its companion: riding along, dropping away
// at an aim, and killing opposing members up to its count.
#include "throwing/ball.h"

#include <algorithm>

#include "match/collegues_group.h"
#include "match/match_fixture.h"
#include "throwing/follow.h"

namespace match_test {
namespace {

class BallTest : public MatchTest {
protected:
    BallTest() {
        world.BeginBuild();
        engine::GameObject* object = world.CreateGameObject("Ball");
        ball = object->AddComponent<Ball>();
        body = object->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        object->AddComponent<engine::SphereCollider>()->isTrigger = true;

        engine::GameObject* rider = world.CreateGameObject("Companion");
        companion = rider->AddComponent<follow>();
        riderBody = rider->AddComponent<engine::Rigidbody>();
        riderBody->isKinematic = true;
        rider->AddComponent<engine::SphereCollider>()->isTrigger = true;
        world.EndBuild();
        companion->Ball = object;
        SetAuthored(*companion, "rb", engine::Ref<engine::Rigidbody>(riderBody));
        SetAuthored(*opponent, "DistanceFator", 0.5f);
        SetAuthored(*opponent, "Radius", 0.5f);
        step();  // the leaders take their crowds' transforms
    }

    engine::Collider& ColliderOf(engine::Component& c) { return *c.GetComponent<engine::Collider>(); }
    engine::GameObject* Tagged(const char* tag) {
        engine::GameObject* object = world.CreateGameObject(tag);
        object->setTag(tag);
        object->AddComponent<engine::BoxCollider>()->isTrigger = true;
        return object;
    }
    static bool Alive(const engine::Component* c) { return !c->gameObject().isDestroyPending(); }

    Ball* ball = nullptr;
    engine::Rigidbody* body = nullptr;
    follow* companion = nullptr;
    engine::Rigidbody* riderBody = nullptr;
};

TEST_F(BallTest, HomingPullsAtThirtyUnitsPerSecondOnTopOfTheFlightAndLandsOnTheTarget) {
    engine::GameObject* goal = world.CreateGameObject("Goal");
    goal->transform().setPosition({0.f, 0.f, 60.f});
    ball->target = &goal->transform();
    ball->IsOppentDetect = true;
    body->setVelocity({0.f, 0.f, 5.f});

    step(1, 0.02f);
    EXPECT_NEAR(ball->transform().position().z, 0.1f + 0.6f, 1e-4f) << "0.1 of flight plus 0.6 of pull";
    EXPECT_EQ(body->velocity(), glm::vec3(0.f, 0.f, 5.f)) << "the pull leaves the velocity alone";

    body->setVelocity({0.f, 0.f, 0.f});
    ball->transform().setPosition({0.f, 0.f, 59.5f});
    step(1, 0.02f);
    EXPECT_EQ(ball->transform().position(), glm::vec3(0.f, 0.f, 60.f))
        << "nearer than one step: exactly on it";
    step(1, 0.02f);
    EXPECT_EQ(ball->transform().position(), glm::vec3(0.f, 0.f, 60.f));

    world.Destroy(goal);
    step();
    ball->transform().setPosition({1.f, 0.f, 0.f});
    step(1, 0.02f);
    EXPECT_EQ(ball->transform().position(), glm::vec3(1.f, 0.f, 0.f))
        << "a target gone stops the homing quietly";
}

TEST_F(BallTest, HomingEndsAtTheFirstContactWithEitherCrowdOnly) {
    body->setVelocity({0.f, 1.f, 2.f});
    for (const char* tag : {"Untagged", "Aim"}) {
        ball->IsOppentDetect = true;
        ball->OnTriggerEnter(ColliderOf(Tagged(tag)->transform()));
        EXPECT_TRUE(ball->IsOppentDetect) << tag;
    }
    for (const char* tag : {"opponentcollegue", "Player"}) {
        ball->IsOppentDetect = true;
        ball->OnTriggerEnter(ColliderOf(Tagged(tag)->transform()));
        EXPECT_FALSE(ball->IsOppentDetect) << tag;
    }
    EXPECT_EQ(body->velocity(), glm::vec3(0.f, 1.f, 2.f));
}

TEST_F(BallTest, CompanionRidesAlongThenDropsAwayAtAnAimButStillKills) {
    ball->transform().setPosition({3.f, 4.f, 5.f});
    step();
    EXPECT_EQ(companion->transform().position(), glm::vec3(3.f, 4.f, 5.f));

    companion->OnTriggerEnter(ColliderOf(Tagged("Aim")->transform()));
    EXPECT_FALSE(riderBody->isKinematic) << "it falls under physics now";
    EXPECT_FALSE(companion->enabled());
    riderBody->isKinematic = true;  // keep it still to see that it no longer copies
    ball->transform().setPosition({0.f, 0.f, 0.f});
    step();
    EXPECT_EQ(companion->transform().position(), glm::vec3(3.f, 4.f, 5.f));

    AddMembers(*opponent, 2);
    Collegue* member = AddMember(*opponent);
    companion->OnTriggerEnter(ColliderOf(*member));
    EXPECT_FALSE(Alive(member)) << "contacts reach the switched-off companion";
}

TEST_F(BallTest, CompanionKillsUpToItsCountThenRemovesBallAndItselfOnTheNextMember) {
    SetAuthored(*companion, "Quantity", 1);
    AddMembers(*opponent, 3);
    Collegue* first = AddMember(*opponent);
    Collegue* second = AddMember(*opponent);

    companion->OnTriggerEnter(ColliderOf(*first));
    EXPECT_FALSE(Alive(first));
    EXPECT_FALSE(riderBody->isKinematic) << "non-kinematic after its first kill";
    EXPECT_TRUE(Alive(ball) && Alive(companion));

    companion->OnTriggerEnter(ColliderOf(*second));
    EXPECT_TRUE(Alive(second)) << "the spent companion kills no more";
    EXPECT_FALSE(Alive(ball));
    EXPECT_FALSE(Alive(companion));
    step();
    EXPECT_EQ(opponent->AllCollegues.size(), 4u);
}

TEST_F(BallTest, CompanionLeavesAnyoneButTheOpponentsAlone) {
    AddMembers(*player, 2);
    Collegue* ours = AddMember(*player);
    companion->OnTriggerEnter(ColliderOf(*ours));
    Collegue* relabelled = AddMember(*opponent);
    relabelled->Name = "Opponents";
    companion->OnTriggerEnter(ColliderOf(*relabelled));

    EXPECT_TRUE(Alive(ours) && Alive(relabelled));
    EXPECT_TRUE(riderBody->isKinematic);
    step();
    EXPECT_TRUE(Alive(companion));
}

// A running member's death closes the opponent's ranks; a standing one leaves its group's list
// and the running crowd as it is.
TEST_F(BallTest, KillingAStandingMemberLeavesTheCrowdAloneAndARunningOneReformsIt) {
    AddMembers(*opponent, 3);
    seconds(1.f);  // let any earlier formation moves finish
    ASSERT_EQ(tweens.activeCount(), 0u);

    engine::GameObject* groupObject = world.CreateGameObject("Group");
    auto* group = groupObject->AddComponent<ColleguesGroup>();
    auto* standing = world.CreateGameObject("Idle", &groupObject->transform())->AddComponent<Collegue>();
    standing->Name = "Opponent";
    standing->IsStoped = true;
    standing->gameObject().AddComponent<engine::SphereCollider>()->isTrigger = true;
    group->AllGroupsCollegues.push_back(standing);
    auto* other = world.CreateGameObject("Idle", &groupObject->transform())->AddComponent<Collegue>();
    group->AllGroupsCollegues.push_back(other);

    companion->OnTriggerEnter(ColliderOf(*standing));
    EXPECT_FALSE(Alive(standing));
    ASSERT_EQ(group->AllGroupsCollegues.size(), 1u);
    EXPECT_EQ(group->AllGroupsCollegues[0].get(), other);
    EXPECT_EQ(tweens.activeCount(), 0u) << "the running crowd is not re-formed";

    Collegue* running = AddMember(*opponent);
    companion->OnTriggerEnter(ColliderOf(*running));
    EXPECT_FALSE(Alive(running));
    EXPECT_GT(tweens.activeCount(), 0u) << "the opponent's crowd closes its ranks";
}

TEST_F(BallTest, AtTheFinalPhaseBallsAndCompanionsGoAndNewBallsDieAtOnce) {
    const engine::Ref<Ball> ballRef = ball;
    const engine::Ref<follow> companionRef = companion;
    level->IsReachedToEnd = true;
    step();
    EXPECT_FALSE(ballRef) << "gone by the end of the frame";
    EXPECT_FALSE(companionRef);

    engine::GameObject* ballTemplate = world.CreateGameObject("BallTemplate", &templates->transform());
    ballTemplate->AddComponent<Ball>();
    engine::GameObject* late = world.Instantiate(*ballTemplate);
    EXPECT_TRUE(late->isDestroyPending()) << "destroyed when first enabled";
}

}  // namespace
}  // namespace match_test
