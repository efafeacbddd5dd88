// Response lists run after a delay, at moments of an object's life and on scene loads.
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/core/time.h"
#include "presentation/custom_actions.h"
#include "presentation/life_cycle_actions.h"
#include "presentation/scene_actions.h"

namespace {

using kit_test::KitTest;

// Steps the world through delayed calls, life-cycle moments and scene loads, and checks which
// response lists ran. The tests share one pattern: add a component, attach listeners that record
// into local variables, step, then compare the record. Here two calls are made 0.2 s apart with a
// delay of 0.5 s; the second neither restarts nor swallows the first, so the two deliveries are
// 0.2 s apart as well.
TEST_F(KitTest, EachCustomEventCallWaitsOnItsOwn) {
    auto* actions = world.CreateGameObject("Actions")->AddComponent<CustomActions>();
    actions->DelayTime = 0.5f;
    std::vector<double> invokedAt;
    actions->OnCustomEvent.AddListener([&] { invokedAt.push_back(engine::Time::time()); });
    step(1, 0.1f);
    const double firstCall = engine::Time::time();
    actions->InvokeCustomEvent();
    step(2, 0.1f);
    actions->InvokeCustomEvent();
    step(10, 0.1f);
    ASSERT_EQ(invokedAt.size(), 2u);
    EXPECT_NEAR(invokedAt[0] - firstCall, 0.5, 1e-4);
    EXPECT_NEAR(invokedAt[1] - invokedAt[0], 0.2, 1e-4);
}

// Each switch of ShowLifeCycleEvents lets exactly its own list run: start, creation, enabling,
// disabling.
TEST_F(KitTest, EachLifeCycleSwitchGuardsItsOwnList) {
    const char* const listOfSwitch[] = {"start", "create", "enable", "disable"};
    for (size_t on = 0; on < 4; ++on) {
        SCOPED_TRACE(listOfSwitch[on]);
        std::vector<std::string> journal;
        world.BeginBuild();
        engine::GameObject* object = world.CreateGameObject("Life");
        auto* actions = object->AddComponent<LifeCycleActions>();
        // The switch and the listeners are set before EndBuild, so the creation and the first
        // enabling are heard too.
        actions->ShowLifeCycleEvents[on] = true;
        actions->OnStartEvent.AddListener([&] { journal.push_back("start"); });
        actions->OnCreateEvent.AddListener([&] { journal.push_back("create"); });
        actions->OnEnabledEvent.AddListener([&] { journal.push_back("enable"); });
        actions->OnDisabledEvent.AddListener([&] { journal.push_back("disable"); });
        world.EndBuild();
        step(2);
        // Gives one disabling and a second enabling; start and creation must not repeat.
        object->SetActive(false);
        object->SetActive(true);
        step();
        std::vector<std::string> expected{listOfSwitch[on]};
        if (on == 2) expected.push_back("enable");  // enabled at creation and again
        EXPECT_EQ(journal, expected);
        // The step finishes the destruction while journal, which the listeners hold by reference,
        // is still alive.
        engine::Destroy(object);
        step();
    }
}

// A copy made on the storage of a destroyed one (the world keeps those for reuse) starts with
// the authored lists only: the listeners code gave the old copy do not hear the new one.
TEST_F(KitTest, ACopyMadeOnADestroyedOnesStorageKeepsNoneOfItsListeners) {
    engine::GameObject* templates = world.CreateGameObject("Templates");
    // The inactive parent keeps the original inactive in the hierarchy, so it serves purely as a
    // template.
    templates->SetActive(false);
    engine::GameObject* original = world.CreateGameObject("Life", &templates->transform());
    original->AddComponent<LifeCycleActions>()->ShowLifeCycleEvents = {false, false, true, false};
    int heard = 0;
    engine::GameObject* first = engine::Instantiate(*original);
    first->GetComponent<LifeCycleActions>()->OnEnabledEvent.AddListener([&] { ++heard; });
    // The step has to complete the destruction before the next copy can take over the storage.
    engine::Destroy(first);
    step();
    engine::GameObject* second = engine::Instantiate(*original);
    // Without the same address the check below would prove nothing about reuse.
    ASSERT_EQ(second, first) << "made on the destroyed copy's storage";
    // Toggling raises the enabling event on the new copy; a listener left over from the first
    // would raise heard to 1.
    second->SetActive(false);
    second->SetActive(true);
    EXPECT_EQ(heard, 0);
}

TEST_F(KitTest, SceneActionsHearEverySceneLoadAndUnloadOnlyWhileEnabled) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0).ok());
    auto* actions = world.CreateGameObject("Scenes")->AddComponent<SceneActions>();
    int loaded = 0;
    int unloaded = 0;
    actions->OnLevelLoaded.AddListener([&] { ++loaded; });
    actions->OnLevelUnloaded.AddListener([&] { ++unloaded; });

    // Additive loading leaves the scene with build index 0 in place, and the request is carried
    // out by the following step.
    engine::SceneManager::LoadScene(1, engine::LoadSceneMode::Additive);
    step();
    EXPECT_EQ(loaded, 1);
    engine::SceneManager::UnloadSceneAsync(1);
    step();
    EXPECT_EQ(unloaded, 1);

    // From here the same load and unload run again, and both counters have to stay at 1.
    actions->setEnabled(false);
    engine::SceneManager::LoadScene(1, engine::LoadSceneMode::Additive);
    step();
    engine::SceneManager::UnloadSceneAsync(1);
    step();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(unloaded, 1);
}

}  // namespace
