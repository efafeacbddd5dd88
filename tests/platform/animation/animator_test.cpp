#include "platform/animation/animator.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/animation/animation_system.h"
#include "support/world_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Records every state callback as "enter Run 0.00".
class Recorder : public StateBehaviour<Recorder> {
public:
    int updates = 0;  // Per instance: each animator has its own copy.
    void OnStateEnter(Animator&, const AnimatorStateInfo& s) override { record("enter", s); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s) override {
        ++updates;
        record("update", s);
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& s) override { record("exit", s); }

private:
    static void record(const char* what, const AnimatorStateInfo& s) {
        char text[64];
        std::snprintf(text, sizeof text, "%s %.*s %.2f", what, static_cast<int>(s.name.size()), s.name.data(),
                      s.normalizedTime);
        g_calls.push_back(text);
    }
};

class AnimationTest : public testing_support::WorldTest {
protected:
    AnimationTest() {
        g_calls.clear();
        world.addSystem(&animation);
    }
    ~AnimationTest() override { world.removeSystem(&animation); }

    // Idle (1 s, loops), Run (0.5 s, loops), Dance (2 s, once); Run and Idle from any state,
    // Dance only from Run.
    AssetRef<AnimatorController> crowdController() {
        auto c = CreateAsset<AnimatorController>();
        c->setName("Crowd");
        recorder = CreateAsset<Recorder>();
        c->states = {{"Idle", 1.f, true, 1.f, {recorder}},
                     {"Run", 0.5f, true, 1.f, {recorder}},
                     {"Dance", 2.f, false, 1.f, {recorder}}};
        c->transitions = {{"", "Run", "Run"}, {"", "Idle", "Idle"}, {"Run", "Dance", "Dance"}};
        return c;
    }
    Animator* figure(const AssetRef<AnimatorController>& c, const std::string& name = "member") {
        auto* a = world.CreateGameObject(name)->AddComponent<Animator>();
        a->controller = c;
        return a;
    }
    void frames(int n) { step(n, 0.25f); }

    AnimationSystem animation;
    std::shared_ptr<Recorder> recorder;
};

TEST_F(AnimationTest, TriggersSwitchStatesAndBehavioursSeeEnterUpdateExitWithNormalisedTime) {
    Animator* a = figure(crowdController());
    frames(2);
    a->SetTrigger("Run");
    frames(4);
    a->SetTrigger("Dance");
    frames(2);
    const std::vector<std::string> expected{
        "enter Idle 0.00", "update Idle 0.00", "update Idle 0.25",                        // default state
        "exit Idle 0.50",  "enter Run 0.00",   "update Run 0.00",                         // trigger taken
        "update Run 0.50", "update Run 1.00",  "update Run 1.50",                         // loops count up
        "exit Run 2.00",   "enter Dance 0.00", "update Dance 0.00", "update Dance 0.12",  // 0.25 s of 2 s
    };
    EXPECT_EQ(g_calls, expected);
    EXPECT_TRUE(a->IsInState("Dance"));
    EXPECT_EQ(a->currentStateHash(), Animator::StringToHash("Dance"));
    EXPECT_FALSE(a->IsTriggerSet("Dance")) << "a taken trigger is cleared";
}

TEST_F(AnimationTest, NormalisedTimeGrowsWhileTheClipTimeWrapsOrHolds) {
    auto c = crowdController();
    Animator* a = figure(c);
    a->speed = 2.f;
    c->states[1].speed = 1.5f;  // Run: 3 x real time.
    a->Play("Run");
    frames(1);  // Enters Idle, then Run.
    frames(3);  // 0.75 s x 3 = 2.25 s of a 0.5 s clip.
    EXPECT_TRUE(a->IsInState("Run"));
    EXPECT_FLOAT_EQ(a->normalizedTime(), 4.5f);
    EXPECT_FLOAT_EQ(a->clipTime(), 0.25f);
    a->SetTrigger("Dance");
    frames(4);  // 3 frames x 0.25 s x 2 = 1.5 s of 2 s, then 2.0 s.
    EXPECT_TRUE(a->IsInState("Dance"));
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.75f);
    frames(4);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1.75f) << "keeps growing after a single play";
    EXPECT_FLOAT_EQ(a->clipTime(), 2.f) << "the pose holds the last frame";
}

TEST_F(AnimationTest, TheLastTriggerSetWinsAndOlderOnesAreDropped) {
    Animator* a = figure(crowdController());
    frames(1);
    a->SetTrigger("Run");
    a->SetTrigger("Idle");  // Same frame, set later: wins although Run is listed first.
    frames(1);
    EXPECT_TRUE(a->IsInState("Idle"));
    frames(3);
    EXPECT_TRUE(a->IsInState("Idle")) << "the superseded Run trigger must not fire later";
    EXPECT_FALSE(a->IsTriggerSet("Run"));
}

TEST_F(AnimationTest, ATriggerNoTransitionCanTakeWaitsForOne) {
    Animator* a = figure(crowdController());
    frames(1);
    a->SetTrigger("Dance");  // Only from Run.
    frames(2);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_TRUE(a->IsTriggerSet("Dance"));
    a->Play("Run");
    frames(1);
    EXPECT_TRUE(a->IsInState("Run"));
    frames(1);
    EXPECT_TRUE(a->IsInState("Dance"));
}

TEST_F(AnimationTest, TriggeringTheCurrentStateEntersItAgain) {
    auto c = crowdController();
    c->transitions.push_back({"", "Dance", "Pose", false});
    Animator* a = figure(c);
    a->Play("Run");
    frames(2);
    g_calls.clear();
    a->SetTrigger("Run");
    frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"exit Run 1.00", "enter Run 0.00", "update Run 0.00"}));

    a->SetTrigger("Pose");
    frames(1);
    ASSERT_TRUE(a->IsInState("Dance"));
    g_calls.clear();
    a->SetTrigger("Pose");  // Not to itself: nothing happens.
    frames(1);
    EXPECT_EQ(g_calls, std::vector<std::string>{"update Dance 0.12"});
}

class Counter : public StateBehaviour<Counter> {
public:
    static inline std::vector<int> seen;
    int updates = 0;  // Per instance.
    void OnStateUpdate(Animator&, const AnimatorStateInfo&) override { seen.push_back(++updates); }
};

TEST_F(AnimationTest, EachAnimatorPlaysWithItsOwnBehaviourInstances) {
    auto c = CreateAsset<AnimatorController>();
    auto counter = CreateAsset<Counter>();
    c->states = {{"Idle", 1.f, true, 1.f, {counter}}};
    Counter::seen.clear();
    Animator* a = figure(c, "a");
    Animator* b = figure(c, "b");
    frames(3);
    EXPECT_EQ(Counter::seen, (std::vector<int>{1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(counter->updates, 0) << "the controller's own instance never plays";

    b->setEnabled(false);
    frames(2);
    EXPECT_EQ(Counter::seen, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 5}));
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1.f);
    EXPECT_FLOAT_EQ(b->normalizedTime(), 0.5f) << "a disabled animator keeps its state and time";
    EXPECT_EQ(animation.animatorCount(), 1u);
}

class Chain : public StateBehaviour<Chain> {
public:
    std::string next;  // Trigger to set on the first update.
    bool disable = false;
    void OnStateUpdate(Animator& a, const AnimatorStateInfo&) override {
        if (!next.empty()) a.SetTrigger(next);
        if (disable) a.setEnabled(false);
    }
};

TEST_F(AnimationTest, BehavioursMayDriveTheirAnimator) {
    auto c = CreateAsset<AnimatorController>();
    auto toB = CreateAsset<Chain>();
    toB->next = "B";
    auto stop = CreateAsset<Chain>();
    stop->disable = true;
    c->states = {{"A", 1.f, true, 1.f, {toB}}, {"B", 1.f, true, 1.f, {stop}}};
    c->transitions = {{"A", "B", "B"}};
    Animator* first = figure(c, "first");
    Animator* second = figure(c, "second");
    frames(1);
    EXPECT_TRUE(first->IsInState("A")) << "a trigger set during the step waits for the next one";
    frames(1);
    EXPECT_TRUE(first->IsInState("B"));
    EXPECT_TRUE(second->IsInState("B")) << "the animator after one that disabled itself still steps";
    EXPECT_FALSE(first->enabled());
    frames(1);
    EXPECT_EQ(animation.animatorCount(), 0u);
}

TEST_F(AnimationTest, BadControllerDataIsReportedByAssetAndField) {
    auto c = crowdController();
    c->transitions.push_back({"", "Rn", "Sprint"});
    c->transitions.push_back({"Flying", "Idle", "Land"});
    c->states.push_back({"Run", 1.f, true, 1.f, {}});
    c->defaultState = "Sleep";
    c->Refresh();
    EXPECT_TRUE(log.contains("Crowd: transitions[3].to: no state named \"Rn\"", LogLevel::Error));
    EXPECT_TRUE(log.contains("Crowd: transitions[4].from: no state named \"Flying\"", LogLevel::Error));
    EXPECT_TRUE(log.contains("Crowd: states[3].name: a second state named \"Run\"", LogLevel::Error));
    EXPECT_TRUE(log.contains("Crowd: defaultState: no state named \"Sleep\"", LogLevel::Error));

    Animator* a = figure(c, "Member (3)");
    a->SetTrigger("Sprint");
    a->SetTrigger("Jump");
    frames(1);
    EXPECT_TRUE(a->IsInState("Idle")) << "the rest of the controller still plays";
    EXPECT_TRUE(log.contains("Animator on \"Member (3)\": controller \"Crowd\" has no trigger \"Sprint\"",
                             LogLevel::Warning));
    EXPECT_EQ(log.count(LogLevel::Warning), 1u) << "reported once per animator";

    Animator* bare = figure(nullptr, "bare");
    bare->SetTrigger("Run");
    frames(1);
    EXPECT_EQ(bare->currentStateName(), "");
    EXPECT_TRUE(log.contains("Animator on \"bare\": no controller with states; trigger \"Run\" ignored"));
}

TEST_F(AnimationTest, AnimatorsWithoutAnAnimationSystemReportIt) {
    world.removeSystem(&animation);
    figure(crowdController(), "orphan");
    EXPECT_TRUE(log.contains("Animator on \"orphan\" will not play: the world has no AnimationSystem",
                             LogLevel::Error));
    world.addSystem(&animation);
}

}  // namespace
