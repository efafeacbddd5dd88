// Contacts of colliders that go away: disabled, deactivated or destroyed, also from inside the
// callbacks being delivered.
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::GameObject;

TEST_F(PhysicsTest, ColliderThatGoesAwayForgetsItsContactsWithoutExit) {
    struct Case {
        const char* name;
        std::function<void(engine::World&, GameObject&)> end;
        std::function<void(GameObject&)> restore;  // Null when the collider is gone for good.
        bool deferred = false;  // Destruction waits for the frame's end, after this frame's step.
    };
    const Case cases[] = {
        {"collider disabled",
         [](engine::World&, GameObject& o) { o.GetComponent<engine::SphereCollider>()->setEnabled(false); },
         [](GameObject& o) { o.GetComponent<engine::SphereCollider>()->setEnabled(true); }},
        {"object deactivated", [](engine::World&, GameObject& o) { o.SetActive(false); },
         [](GameObject& o) { o.SetActive(true); }},
        {"rigidbody's parent deactivated",
         [](engine::World&, GameObject& o) { o.transform().parent()->gameObject().SetActive(false); },
         [](GameObject& o) { o.transform().parent()->gameObject().SetActive(true); }},
        {"collider destroyed",
         [](engine::World& w, GameObject& o) { w.Destroy(o.GetComponent<engine::SphereCollider>()); },
         nullptr, true},
        {"object destroyed", [](engine::World& w, GameObject& o) { w.Destroy(&o); }, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* holder = world.CreateGameObject("holder");
        GameObject* leaving = sphere("leaving", {0, 0, 0});
        leaving->transform().SetParent(&holder->transform());
        GameObject* staying = sphere("staying", {0.5f, 0, 0});
        step();
        ASSERT_EQ(take(), (Journal{"leaving enter staying", "staying enter leaving"}));

        c.end(world, *leaving);
        step();
        if (c.deferred) {
            EXPECT_EQ(take(), (Journal{"leaving stay staying", "staying stay leaving"}));
        }
        step();
        EXPECT_TRUE(take().empty());
        EXPECT_EQ(physics.contactCount(), 0u);

        if (c.restore) {
            c.restore(*leaving);
            step();
            EXPECT_EQ(take(), (Journal{"staying enter leaving", "leaving enter staying"}));
        }
        world.Destroy(holder);
        world.Destroy(staying);
        step();
        take();
    }
}

// Runs an action from inside its object's OnTriggerEnter, then journals the call.
class OnEnter : public engine::Script {
public:
    std::function<void(engine::Collider&)> action;
    void OnTriggerEnter(engine::Collider& other) override { action(other); }
};

TEST_F(PhysicsTest, ObjectDestroyedInItsOwnCallbackFinishesTheStepAndLeaves) {
    GameObject* a = sphere("a", {0, 0, 0});
    a->AddComponent<OnEnter>()->action = [this, a](engine::Collider&) { world.Destroy(a); };
    sphere("b", {0.5f, 0, 0});
    sphere("c", {-0.4f, 0, 0});
    const engine::Ref<GameObject> ref(a);

    step();
    // Destruction waits for the frame's end: this step's callbacks all arrive.
    EXPECT_EQ(take(),
              (Journal{"a enter b", "b enter a", "a enter c", "c enter a", "b enter c", "c enter b"}));
    EXPECT_FALSE(ref);
    step();
    EXPECT_EQ(take(), (Journal{"b stay c", "c stay b"}));
}

TEST_F(PhysicsTest, ObjectDeletedAtOnceInsideACallbackEndsOnlyItsOwnEvents) {
    // Unloading a scene from a trigger callback deletes its objects immediately.
    engine::Scene* doomed = world.CreateScene("doomed");
    world.SetActiveScene(doomed);
    GameObject* a = sphere("a", {0, 0, 0});
    a->AddComponent<OnEnter>()->action = [this, doomed](engine::Collider&) { world.DestroySceneNow(doomed); };
    world.SetActiveScene(world.CreateScene("kept"));
    sphere("b", {0.5f, 0, 0});
    sphere("c", {0.9f, 0, 0});

    step();
    // a's own log ran before its deleting script; nothing else names a afterwards.
    EXPECT_EQ(take(), (Journal{"a enter b", "b enter c", "c enter b"}));
    EXPECT_EQ(physics.colliderCount(), 2u);
    step();
    EXPECT_EQ(take(), (Journal{"b stay c", "c stay b"}));
}

TEST_F(PhysicsTest, AContactBeingDeliveredReachesBothSidesButLaterOnesAreDropped) {
    // Members that disable their own collider on contact, as a dying crowd member does.
    GameObject* a = sphere("a", {0, 0, 0});
    GameObject* b = sphere("b", {0.5f, 0, 0});
    sphere("c", {-0.6f, 0, 0}, 0.5f, true, Body::None);  // Touches a only.
    sphere("d", {1.2f, 0, 0}, 0.5f, true, Body::None);   // Touches b only.
    for (GameObject* member : {a, b})
        member->AddComponent<OnEnter>()->action = [member](engine::Collider&) {
            member->GetComponent<engine::SphereCollider>()->setEnabled(false);
        };
    step();
    // a and b both hear their contact and leave; their later contacts this step are dropped.
    EXPECT_EQ(take(), (Journal{"a enter b", "b enter a"}));
    step();
    EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsTest, CollidersEnabledDuringDeliveryJoinTheNextStep) {
    GameObject* a = sphere("a", {0, 0, 0});
    sphere("b", {0.5f, 0, 0});
    a->AddComponent<OnEnter>()->action = [this](engine::Collider&) {
        if (world.Find("late") == nullptr) sphere("late", {0, 0.5f, 0});
    };
    step();
    EXPECT_EQ(take(), (Journal{"a enter b", "b enter a"}));
    step();
    EXPECT_EQ(take(), (Journal{"a stay b", "b stay a", "a enter late", "late enter a", "b enter late",
                               "late enter b"}));
}

}  // namespace
}  // namespace physics_test
