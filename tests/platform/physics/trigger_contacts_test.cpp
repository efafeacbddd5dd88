// Trigger contact reporting: phases, both sides, rigid-body objects, the pair rule and order.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::GameObject;

TEST_F(PhysicsTest, ContactEntersStaysEveryStepAndExitsOnBothSides) {
    sphere("a", {0, 0, 0});
    GameObject* b = sphere("b", {5, 0, 0});
    step();
    EXPECT_TRUE(take().empty());

    b->transform().setPosition({0.8f, 0, 0});
    step();
    EXPECT_EQ(take(), (Journal{"a enter b", "b enter a"}));
    step(2);
    EXPECT_EQ(take(), (Journal{"a stay b", "b stay a", "a stay b", "b stay a"}));

    b->transform().setPosition({1.2f, 0, 0});  // Radii 0.5 + 0.5: just apart.
    step();
    EXPECT_EQ(take(), (Journal{"a exit b", "b exit a"}));
    step();
    EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsTest, ChildColliderReportsToItsObjectAndItsRigidbodyObject) {
    GameObject* parent = world.CreateGameObject("body");
    parent->AddComponent<engine::Rigidbody>()->isKinematic = true;
    parent->AddComponent<TriggerLog>()->journal = &journal;
    GameObject* child = world.CreateGameObject("part", &parent->transform());
    child->transform().setLocalPosition({10, 0, 0});
    child->AddComponent<engine::SphereCollider>()->isTrigger = true;
    child->AddComponent<TriggerLog>()->journal = &journal;
    sphere("probe", {10.5f, 0, 0}, 0.5f, true, Body::None);

    step();
    EXPECT_EQ(take(), (Journal{"part enter probe", "body enter probe", "probe enter part"}));

    // The child follows its parent.
    parent->transform().setPosition({0, 5, 0});
    step();
    EXPECT_EQ(take(), (Journal{"part exit probe", "body exit probe", "probe exit part"}));
}

TEST_F(PhysicsTest, PairReportsOnlyWithATriggerAndARigidBody) {
    const Journal expected =
        BuildPairRuleCases([this](const std::string& name, float x, bool trigger, Body::Kind body) {
            GameObject* o = sphere(name, {x, 0, 0}, 0.5f, trigger, body);
            if (auto* rb = o->GetComponent<engine::Rigidbody>()) rb->useGravity = false;
        });
    step();
    EXPECT_EQ(take(), expected);
}

TEST_F(PhysicsTest, CollidersOfOneRigidbodyDoNotReportEachOther) {
    GameObject* body = sphere("body", {0, 0, 0});
    GameObject* part = world.CreateGameObject("part", &body->transform());
    part->AddComponent<engine::SphereCollider>()->isTrigger = true;
    part->AddComponent<TriggerLog>()->journal = &journal;
    step(2);
    EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsTest, DisabledScriptsStillReceiveContacts) {
    GameObject* a = sphere("a", {0, 0, 0});
    a->GetComponent<TriggerLog>()->setEnabled(false);
    sphere("b", {0.5f, 0, 0});
    step();
    EXPECT_EQ(take(), (Journal{"a enter b", "b enter a"}));
}

TEST_F(PhysicsTest, EventsFollowTheOrderCollidersWereEnabled) {
    // Spokes are placed so that their creation order differs from any spatial order.
    sphere("hub", {0, 0, 0}, 1.f);
    const glm::vec3 places[] = {{0.9f, 0, 0}, {-0.4f, 0.3f, 0}, {0, 0, 1.2f}, {0.1f, -1.1f, 0.2f}};
    std::vector<GameObject*> spokes;
    for (int i = 0; i < 4; ++i)
        spokes.push_back(sphere("s" + std::to_string(i), places[i], 0.5f, true, Body::None));
    step();
    EXPECT_EQ(take(), (Journal{"hub enter s0", "s0 enter hub", "hub enter s1", "s1 enter hub", "hub enter s2",
                               "s2 enter hub", "hub enter s3", "s3 enter hub"}));

    // Enabled again, s0 counts as the newest collider.
    spokes[0]->GetComponent<engine::SphereCollider>()->setEnabled(false);
    spokes[0]->GetComponent<engine::SphereCollider>()->setEnabled(true);
    step();
    EXPECT_EQ(take(), (Journal{"hub stay s1", "s1 stay hub", "hub stay s2", "s2 stay hub", "hub stay s3",
                               "s3 stay hub", "hub enter s0", "s0 enter hub"}));
}

}  // namespace
}  // namespace physics_test
