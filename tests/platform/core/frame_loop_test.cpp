// The frame loop: the order of one frame, the fixed steps it runs, the frame-time cap and the
// time scale.
#include <string>
#include <vector>

#include "support/world_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_order;

class OrderSystem : public System {
public:
    void onInput() override { g_order.push_back("input"); }
    void onFixedStep(float) override { g_order.push_back("physics"); }
    void onTweens(float) override { g_order.push_back("tweens"); }
    void onAnimation(float) override { g_order.push_back("animation"); }
    void onLateUpdate() override { g_order.push_back("system late"); }
    void onRender() override { g_order.push_back("render"); }
};

class OrderScript : public Script {
public:
    void Start() override { g_order.push_back("Start"); }
    void FixedUpdate() override { g_order.push_back("FixedUpdate"); }
    void Update() override { g_order.push_back("Update"); }
    void LateUpdate() override { g_order.push_back("LateUpdate"); }
    void OnDestroy() override { g_order.push_back("OnDestroy"); }
    Routine AfterStep() {
        co_await WaitForFixedUpdate{};
        g_order.push_back("routine after step");
    }
    Routine NextFrameThenDie() {
        co_await NextFrame{};
        g_order.push_back("routine next frame");
        World::current().Destroy(&gameObject());
    }
};

class FrameLoopTest : public testing_support::WorldTest {
protected:
    FrameLoopTest() {
        g_order.clear();
        world.addSystem(&system);
    }
    ~FrameLoopTest() override { world.removeSystem(&system); }
    OrderSystem system;
};

TEST_F(FrameLoopTest, OneFrameRunsInTheEngineOrder) {
    auto* s = world.CreateGameObject("s")->AddComponent<OrderScript>();
    s->StartCoroutine(s->AfterStep());
    s->StartCoroutine(s->NextFrameThenDie());
    step(1, 0.02f);
    const std::vector<std::string> expected{"input",
                                            "Start",
                                            "FixedUpdate",
                                            "physics",
                                            "routine after step",
                                            "Update",
                                            "routine next frame",
                                            "tweens",
                                            "animation",
                                            "LateUpdate",
                                            "system late",
                                            "OnDestroy",
                                            "render"};
    EXPECT_EQ(g_order, expected);
}

TEST_F(FrameLoopTest, FixedStepsFollowScaledTimeAndLongFramesAreCapped) {
    struct Counter : Script {
        int steps = 0;
        float stepDelta = 0.f;
        void FixedUpdate() override {
            ++steps;
            stepDelta = Time::deltaTime();
        }
    };
    auto* c = world.CreateGameObject("c")->AddComponent<Counter>();
    struct Row {
        float timeScale;
        float frame;
        int frames;
        int steps;
        float deltaTime;
    };
    const Row rows[] = {
        {1.f, 0.01f, 4, 2, 0.01f},     // two frames per step
        {1.f, 0.05f, 2, 5, 0.05f},     // 0.1 s: five steps, the remainder carried over
        {1.f, 2.f, 1, 16, 1.f / 3.f},  // a two-second stall counts as 1/3 s
        {0.5f, 0.04f, 3, 3, 0.02f},    // half speed: one 0.02 s step per 0.04 s frame
        {0.f, 0.5f, 3, 0, 0.f},        // paused: no steps at all
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("time scale " + std::to_string(r.timeScale) + ", frame " + std::to_string(r.frame));
        Time::setTimeScale(r.timeScale);
        c->steps = 0;
        const double before = Time::time();
        step(r.frames, r.frame);
        EXPECT_EQ(c->steps, r.steps);
        EXPECT_FLOAT_EQ(Time::deltaTime(), r.deltaTime);
        EXPECT_NEAR(Time::time() - before, r.frames * r.deltaTime, 1e-5);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), std::min(r.frame, Time::kMaxDeltaTime));
        if (r.steps > 0) {
            EXPECT_FLOAT_EQ(c->stepDelta, 0.02f) << "a step is 0.02 s of game time at any scale";
        }
    }
}

// A frame runs at most 32 fixed steps; what is left over then is dropped, not owed to later
// frames (which would then run 32 steps each until the debt was paid).
TEST_F(FrameLoopTest, TimeLeftOverAtTheStepCapIsDropped) {
    struct Counter : Script {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* c = world.CreateGameObject("c")->AddComponent<Counter>();
    Time::setFixedDeltaTime(0.005f);
    step(1, 0.001f);  // Start runs
    c->steps = 0;
    step(1, 1.f / 3.f);  // 66 steps' worth of time
    EXPECT_EQ(c->steps, 32);
    c->steps = 0;
    step(10, 0.01f);
    EXPECT_EQ(c->steps, 20) << "ten 0.01 s frames run two 0.005 s steps each";
    Time::setFixedDeltaTime(0.02f);
}

// Scripts are called only for the hooks their type overrides, however it overrides them.
class UpdateOnly : public Script {
public:
    std::string tag;
    void Update() override { g_order.push_back(tag + " Update"); }
};
class InheritsUpdate : public UpdateOnly {};
class PrivateHooks : public Script {
public:
    std::string tag;

private:
    void FixedUpdate() override { g_order.push_back(tag + " FixedUpdate"); }
    void LateUpdate() override { g_order.push_back(tag + " LateUpdate"); }
};
class NoHooks : public Script {};

static_assert(OverridesHook<UpdateOnly>(ScriptHook::Update));
static_assert(!OverridesHook<UpdateOnly>(ScriptHook::FixedUpdate));
static_assert(OverridesHook<InheritsUpdate>(ScriptHook::Update));
static_assert(OverridesHook<PrivateHooks>(ScriptHook::LateUpdate), "a private override cannot be seen");
static_assert(!OverridesHook<NoHooks>(ScriptHook::Update) && !OverridesHook<NoHooks>(ScriptHook::LateUpdate));

TEST_F(FrameLoopTest, EachHookRunsOnTheScriptsThatHaveItInEnablingOrder) {
    auto* a = world.CreateGameObject("a")->AddComponent<UpdateOnly>();
    a->tag = "a";
    world.CreateGameObject("quiet")->AddComponent<NoHooks>();
    auto* b = world.CreateGameObject("b")->AddComponent<InheritsUpdate>();
    b->tag = "b";
    auto* c = world.CreateGameObject("c")->AddComponent<PrivateHooks>();
    c->tag = "c";
    step(1, 0.02f);
    EXPECT_EQ(g_order,
              (std::vector<std::string>{"input", "c FixedUpdate", "physics", "a Update", "b Update", "tweens",
                                        "animation", "c LateUpdate", "system late", "render"}));

    // Enabled again, a script joins the end of each of its hooks' lists.
    a->setEnabled(false);
    a->setEnabled(true);
    g_order.clear();
    step(1, 0.02f);
    EXPECT_EQ(g_order,
              (std::vector<std::string>{"input", "c FixedUpdate", "physics", "b Update", "a Update", "tweens",
                                        "animation", "c LateUpdate", "system late", "render"}));
}

}  // namespace
