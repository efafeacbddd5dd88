// Delayed actions from an authored entry list: timing from the first run, each action kind, and
// what happens when the activator's object goes away before a wait ends.
#include "presentation/timed_activator.h"

#include "kit_fixture.h"
#include "platform/data/reflect.h"

namespace {

constexpr float kFrame = 0.25f;  // exact in binary

class Bell : public engine::Script {
public:
    int rings = 0;
    void Ring() { ++rings; }
};

class TimedActivatorTest : public kit_test::KitTest {
protected:
    TimedActivatorTest() {
        engine::TypeRegistry::get().component<Bell>("Bell").method<&Bell::Ring>("Ring");
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow(0).ok());
        activator = world.CreateGameObject("Activator")->AddComponent<TimedActivator>();
    }
    engine::GameObject* object(const std::string& name, bool active = true) {
        engine::GameObject* o = world.CreateGameObject(name);
        o->SetActive(active);
        return o;
    }
    void add(engine::GameObject* target, TimedActivator::Action action, float delay,
             std::string functionName = "") {
        activator->AddEntry({target, std::move(functionName), action, delay});
    }
    void frames(int n) { step(n, kFrame); }

    TimedActivator* activator = nullptr;
};

using Action = TimedActivator::Action;

TEST_F(TimedActivatorTest, EveryDelayCountsFromTheFirstRunNotFromThePreviousEntry) {
    engine::GameObject* a = object("A", false);
    engine::GameObject* b = object("B");
    add(a, Action::Activate, 2.f);
    add(b, Action::Deactivate, 1.f);
    frames(1);  // first run
    frames(3);
    EXPECT_TRUE(b->activeSelf());
    frames(1);
    EXPECT_FALSE(b->activeSelf()) << "deactivated 1 s after the first run";
    EXPECT_FALSE(a->activeSelf());
    frames(3);
    EXPECT_FALSE(a->activeSelf());
    frames(1);
    EXPECT_TRUE(a->activeSelf()) << "activated 2 s after the first run";
}

TEST_F(TimedActivatorTest, CallSendsTheMessageToEveryReceiverAndLogsWhenThereIsNone) {
    engine::GameObject* target = object("Target");
    Bell* first = target->AddComponent<Bell>();
    Bell* second = target->AddComponent<Bell>();
    engine::GameObject* mute = object("Mute");
    add(target, Action::Call, 0.5f, "Ring");
    add(mute, Action::Call, 0.5f, "Ring");
    frames(2);
    EXPECT_EQ(first->rings, 0);
    frames(1);
    EXPECT_EQ(first->rings, 1);
    EXPECT_EQ(second->rings, 1);
    EXPECT_TRUE(log.contains("Ring", engine::LogLevel::Error))
        << "an object without the operation is an error";
    frames(8);
    EXPECT_EQ(first->rings, 1) << "a call happens once";
}

TEST_F(TimedActivatorTest, ReloadWithNoDelayReloadsTheFirstLoadedSceneOneFrameAfterTheFirstRun) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(1, engine::LoadSceneMode::Additive).ok());
    add(nullptr, Action::ReloadLevel, 0.f);
    const engine::Ref<engine::GameObject> marker = world.Find("LevelMarker");
    frames(1);
    EXPECT_TRUE(marker) << "not yet in the frame of the first run";
    frames(1);
    EXPECT_FALSE(marker) << "the scene was replaced";
    EXPECT_NE(world.Find("LevelMarker"), nullptr);
    EXPECT_EQ(loadedScenes(), std::vector<std::string>{"Level"}) << "the reload replaces every loaded scene";
}

TEST_F(TimedActivatorTest, DeactivatingTheActivatorAbandonsItsWaitsButNotADelayedDestruction) {
    engine::GameObject* shown = object("Shown", false);
    const engine::Ref<engine::GameObject> doomed = object("Doomed");
    add(shown, Action::Activate, 1.f);
    add(doomed.get(), Action::Destroy, 1.f);
    frames(1);
    activator->gameObject().SetActive(false);
    frames(8);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_FALSE(doomed) << "the engine holds the destruction";
}

TEST_F(TimedActivatorTest, EntriesAddedAfterTheFirstRunAndMissingTargetsDoNothing) {
    engine::GameObject* late = object("Late", false);
    add(nullptr, Action::Activate, 0.f);
    add(nullptr, Action::Destroy, 0.f);
    add(nullptr, Action::Call, 0.f, "Ring");
    frames(1);
    add(late, Action::Activate, 0.f);
    frames(4);
    EXPECT_FALSE(late->activeSelf());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

}  // namespace
