// Contact lists of ColliderActions in 3D and 2D: the exact tag, the three switches, and the
// delayed destruction of the last counted visitor.
#include "presentation/collider_actions.h"

#include <string>

#include "platform/physics/collider.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d_world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rigidbody_2d.h"
#include "support/world_fixture.h"

namespace {

// Moves a kinematic body in and out of a trigger volume and counts the enter, exit and stay calls
// that ColliderActions makes, once with 3D parts and once with 2D parts. The fixture attaches both
// physics worlds to one game world, so the test parameter decides just which collider and body
// components are added. Listeners on the volume add to the fixture's shared counts, which a test
// compares after stepping. A volume and a visitor have to exist before passThrough runs, since it
// steps once with the visitor still outside.
constexpr float kStep = 0.02f;  // one physics step per frame

struct Counts {
    int enter = 0, exit = 0, stay = 0;
};

enum Dimension { In3D, In2D };

class ColliderActionsTest : public testing_support::WorldTest {
protected:
    // A trigger volume at the origin observing "Player" with the given switches.
    ColliderActions* volume(Dimension d, std::array<bool, 3> switches) {
        engine::GameObject* o = world.CreateGameObject("Volume");
        if (d == In3D)
            o->AddComponent<engine::BoxCollider>()->isTrigger = true;
        else
            o->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
        auto* actions = o->AddComponent<ColliderActions>();
        actions->ObservedTag = "Player";
        actions->ShowCallBackEvents = switches;
        actions->OnContactEnterEvent.AddListener([this] { ++counts.enter; });
        actions->OnContactExitEvent.AddListener([this] { ++counts.exit; });
        actions->OnContactStayEvent.AddListener([this] { ++counts.stay; });
        return actions;
    }
    // A small body with a kinematic rigid body, placed well outside the volume.
    engine::GameObject* visitor(Dimension d, const std::string& tag) {
        engine::GameObject* o = world.CreateGameObject("Visitor");
        o->setTag(tag);
        o->transform().setPosition({5.f, 0.f, 0.f});
        if (d == In3D) {
            o->AddComponent<engine::SphereCollider>()->radius = 0.2f;
            o->AddComponent<engine::Rigidbody>()->isKinematic = true;
        } else {
            o->AddComponent<engine::CircleCollider2D>()->radius = 0.2f;
            o->AddComponent<engine::Rigidbody2D>()->isKinematic = true;
        }
        return o;
    }
    // Enters on one step, stays for three more, then leaves.
    void passThrough(engine::GameObject* o) {
        step(1, kStep);
        o->transform().setPosition({0.f, 0.f, 0.f});
        // The first of these four steps reports the entry and the other three report staying,
        // which is where the expected 1 and 3 come from.
        step(4, kStep);
        o->transform().setPosition({5.f, 0.f, 0.f});
        // One step would report the exit; the second shows that nothing more is counted once the
        // visitor is out.
        step(2, kStep);
    }

    // Both are built on the world of the base fixture, which is constructed before these members
    // and destroyed after them.
    engine::PhysicsWorld physics{world};
    engine::Physics2DWorld physics2d{world};
    Counts counts;
};

class ColliderActionsInBothDimensions : public ColliderActionsTest,
                                        public ::testing::WithParamInterface<Dimension> {};

TEST_P(ColliderActionsInBothDimensions, OnlyTheExactTagCountsAndEachSwitchGuardsItsList) {
    struct Case {
        const char* tag;
        std::array<bool, 3> switches;  // enter, exit, stay
        int enter, exit, stay;
    };
    const Case cases[] = {
        {"Player", {true, true, true}, 1, 1, 3},   {"player", {true, true, true}, 0, 0, 0},
        {"Untagged", {true, true, true}, 0, 0, 0}, {"Player", {false, true, false}, 0, 1, 0},
        {"Player", {true, false, true}, 1, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.switches[0]) +
                     std::to_string(c.switches[1]) + std::to_string(c.switches[2]));
        // The counts belong to the fixture and would otherwise carry over from the previous case.
        counts = {};
        ColliderActions* actions = volume(GetParam(), c.switches);
        engine::GameObject* o = visitor(GetParam(), c.tag);
        passThrough(o);
        EXPECT_EQ(counts.enter, c.enter);
        EXPECT_EQ(counts.exit, c.exit);
        EXPECT_EQ(counts.stay, c.stay);
        // Volume and visitor both go before the next case, because a leftover volume would add to
        // the same counts when the next visitor passes.
        engine::Destroy(&actions->gameObject());
        engine::Destroy(o);
        step(1, kStep);
    }
}

TEST_P(ColliderActionsInBothDimensions, DestroysTheLastCountedVisitorAfterTheDelay) {
    ColliderActions* actions = volume(GetParam(), {true, true, true});
    // The reference tests false once the object is destroyed, which a raw pointer could not show.
    const engine::Ref<engine::GameObject> o = visitor(GetParam(), "Player");
    actions->DestroyPlayer(0.f);  // nothing has entered yet
    actions->Destroy2DPlayer(0.f);
    step(1, kStep);
    EXPECT_TRUE(o);

    o->transform().setPosition({0.f, 0.f, 0.f});
    step(1, kStep);
    // The call for the other dimension has no delay, so if both shared one record the visitor
    // would be gone long before the 0.1 s are over.
    if (GetParam() == In3D) {
        actions->Destroy2DPlayer(0.f);
        actions->DestroyPlayer(0.1f);
    } else {
        actions->DestroyPlayer(0.f);
        actions->Destroy2DPlayer(0.1f);
    }
    // Four steps make 0.08 s, short of the 0.1 s delay; the fifth step below reaches it.
    step(4, kStep);
    EXPECT_TRUE(o) << "the other dimension's visitor is a different record";
    step(1, kStep);
    EXPECT_FALSE(o);
}

INSTANTIATE_TEST_SUITE_P(Dimensions, ColliderActionsInBothDimensions, ::testing::Values(In3D, In2D),
                         [](const auto& info) { return info.param == In3D ? "In3D" : "In2D"; });

}  // namespace
