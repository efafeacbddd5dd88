#include <string>
#include <vector>

#include "support/world_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Script {
public:
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    std::string tag;
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

Recorder* addRecorder(GameObject* o, const std::string& tag) {
    return o->AddComponent<Recorder>(tag);
}

class LifecycleTest : public testing_support::WorldTest {
protected:
    LifecycleTest() { g_calls.clear(); }
};

TEST_F(LifecycleTest, SceneBuildCreatesEverythingBeforeAnyStart) {
    world.BeginBuild();
    GameObject* a = world.CreateGameObject("a");
    GameObject* b = world.CreateGameObject("b", &a->transform());
    addRecorder(a, "A");
    addRecorder(b, "B");
    EXPECT_TRUE(g_calls.empty()) << "no hook runs while the scene is being built";
    world.EndBuild();
    step();
    const std::vector<std::string> expected{"A.Awake", "A.OnEnable", "B.Awake",  "B.OnEnable",
                                            "A.Start", "B.Start",    "A.Update", "B.Update"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, ObjectCreatedDuringPlayStartsBeforeItsFirstUpdate) {
    class Spawner : public Script {
    public:
        void Update() override {
            if (done) return;
            done = true;
            GameObject* o = World::current().CreateGameObject("spawned");
            addRecorder(o, "S");
            g_calls.push_back("spawn returned");
        }
        bool done = false;
    };
    world.CreateGameObject("spawner")->AddComponent<Spawner>();
    step();
    step();
    const std::vector<std::string> expected{"S.Awake", "S.OnEnable", "spawn returned", "S.Start", "S.Update"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, ParentDeactivationDisablesChildrenAndReactivationEnablesThem) {
    GameObject* parent = world.CreateGameObject("parent");
    GameObject* child = world.CreateGameObject("child", &parent->transform());
    GameObject* hiddenChild = world.CreateGameObject("hidden", &parent->transform());
    hiddenChild->SetActive(false);
    addRecorder(child, "C");
    addRecorder(hiddenChild, "H");
    step();
    g_calls.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    const std::vector<std::string> expected{"C.OnDisable", "C.OnEnable"};
    EXPECT_EQ(g_calls, expected) << "the inactive child stays asleep throughout";
    hiddenChild->SetActive(true);
    EXPECT_EQ(g_calls.back(), "H.OnEnable");
    EXPECT_EQ(g_calls[g_calls.size() - 2], "H.Awake");
}

TEST_F(LifecycleTest, DestroyWaitsForTheFrameEndThenReferencesReadAbsent) {
    class DestroyInUpdate : public Script {
    public:
        GameObject* victim = nullptr;
        void Update() override {
            if (victim == nullptr) return;
            World::current().Destroy(victim);
            stillThere = ref.get() != nullptr;
            victim = nullptr;
        }
        Ref<GameObject> ref;
        bool stillThere = false;
    };
    GameObject* victim = world.CreateGameObject("victim");
    Recorder* rec = addRecorder(victim, "V");
    Ref<GameObject> objectRef(victim);
    Ref<Recorder> componentRef(rec);
    auto* killer = world.CreateGameObject("killer")->AddComponent<DestroyInUpdate>();
    killer->victim = victim;
    killer->ref = objectRef;
    step();
    EXPECT_TRUE(killer->stillThere);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(objectRef.get(), nullptr);
    ASSERT_GE(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[g_calls.size() - 2], "V.OnDisable");
    EXPECT_EQ(g_calls.back(), "V.OnDestroy");
}

TEST_F(LifecycleTest, DelayedDestroyHappensAfterItsGameTime) {
    GameObject* o = world.CreateGameObject("later");
    Ref<GameObject> ref(o);
    world.Destroy(o, 0.1f);
    step(4);  // 0.08 s
    EXPECT_TRUE(ref);
    step(1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DisabledComponentGetsAwakeButNoStartUntilEnabled) {
    GameObject* o = world.CreateGameObject("o");
    world.BeginBuild();
    GameObject* p = world.CreateGameObject("p");
    Recorder* r = addRecorder(p, "R");
    r->setEnabled(false);
    world.EndBuild();
    step();
    EXPECT_EQ(g_calls, std::vector<std::string>{"R.Awake"});
    r->setEnabled(true);
    step();
    const std::vector<std::string> expected{"R.Awake", "R.OnEnable", "R.Start", "R.Update"};
    EXPECT_EQ(g_calls, expected);
    (void)o;
}

TEST_F(LifecycleTest, FindWithTagReturnsFirstActive) {
    GameObject* a = world.CreateGameObject("a");
    GameObject* b = world.CreateGameObject("b");
    a->setTag("Player");
    b->setTag("Player");
    a->SetActive(false);
    EXPECT_EQ(world.FindWithTag("Player"), b);
}

TEST_F(LifecycleTest, StartRunsOnceForScriptsToggledBeforeItAndNotForOnesDisabledByAnEarlierStart) {
    class DisablesOther : public Recorder {
    public:
        DisablesOther() : Recorder("D") {}
        Recorder* other = nullptr;
        void Start() override {
            Recorder::Start();
            other->setEnabled(false);
        }
    };
    GameObject* o = world.CreateGameObject("o");
    auto* first = o->AddComponent<DisablesOther>();
    Recorder* toggled = addRecorder(o, "T");
    Recorder* victim = addRecorder(o, "V");
    first->other = victim;
    toggled->setEnabled(false);
    toggled->setEnabled(true);
    g_calls.clear();
    step();
    const std::vector<std::string> expected{"D.Start", "V.OnDisable", "T.Start", "D.Update", "T.Update"};
    EXPECT_EQ(g_calls, expected);
    g_calls.clear();
    victim->setEnabled(true);
    step();
    const std::vector<std::string> later{"V.OnEnable", "V.Start", "D.Update", "T.Update", "V.Update"};
    EXPECT_EQ(g_calls, later);
}

}  // namespace
