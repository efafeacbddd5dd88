// Copies kept for reuse: a destroyed copy of a live original is kept as a spare, children and
// all, and the next copy is made on it, with new ids, the whole lifecycle and a fresh copy's
// state; what cannot be reset or no longer has its original's shape is freed as before, and
// spares go with their original.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/allocation_counter.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/data/object_copier.h"
#include "platform/data/reflect.h"

using namespace engine;

namespace {

// Counts its lifecycle in plain numbers (a copy made on a spare must allocate nothing), keeps
// one authored field and some state of its own that a reset must clear.
class Keeper : public Script {
public:
    struct Counts {
        int awake = 0, enable = 0, start = 0, disable = 0, destroy = 0, freed = 0;
        // What the last OnDestroy saw: its object's children, and whether `noticed` was there.
        int childrenSeen = -1;
        bool noticedSeen = false;
    };
    static Counts counts;

    int Level = 0;            // authored
    int hits = 0;             // its own state: counts Updates
    Ref<GameObject> noticed;  // its own state: a handle it picked up

    void Awake() override { ++counts.awake; }
    void OnEnable() override { ++counts.enable; }
    void Start() override { ++counts.start; }
    void Update() override { ++hits; }
    void OnDisable() override { ++counts.disable; }
    void OnDestroy() override {
        ++counts.destroy;
        counts.childrenSeen = transform().childCount();
        counts.noticedSeen = static_cast<bool>(noticed);
    }
    void Ping() { ++hits; }
    bool ResetForReuse() override {
        hits = 0;
        noticed = nullptr;
        return true;
    }
    ~Keeper() override { ++counts.freed; }
};
Keeper::Counts Keeper::counts;

// A component that cannot be reset (the default).
class Sticky : public Script {};

class CopyReuseTest : public ::testing::Test {
protected:
    CopyReuseTest() {
        Log::setConsoleEnabled(false);
        auto& r = TypeRegistry::get();
        r.component<Keeper>("Keeper").field<&Keeper::Level>("Level").method<&Keeper::Ping>("Ping");
        r.component<Sticky>("Sticky");
        world.setObjectCloner(&copier);
        // Kept under an inactive holder, as the live templates are.
        GameObject* templates = world.CreateGameObject("Templates");
        templates->SetActive(false);
        original = world.CreateGameObject("Effect", &templates->transform());
        original->transform().setLocalPosition({1.f, 2.f, 3.f});
        original->setTag("Effect");
        original->setLayer(5);
        original->AddComponent<Keeper>()->Level = 7;
        Keeper::counts = {};
    }
    ~CopyReuseTest() override {
        world.Clear();
        world.setObjectCloner(nullptr);
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(0.02f);
    }
    // A copy destroyed at the end of a frame.
    GameObject* CopyAndDestroy() {
        GameObject* copy = world.Instantiate(*original);
        world.Destroy(copy);
        step();
        return copy;
    }

    // An original with children, beside `original`: Body with Arm (with Hand) and Leg, each
    // with a Keeper of its own Level; Arm also holds a Sticky when asked.
    GameObject* MakeTree(bool stickyArm = false) {
        GameObject* body = world.CreateGameObject("Body", original->transform().parent());
        body->AddComponent<Keeper>()->Level = 1;
        GameObject* arm = world.CreateGameObject("Arm", &body->transform());
        arm->AddComponent<Keeper>()->Level = 2;
        if (stickyArm) arm->AddComponent<Sticky>();
        arm->transform().setLocalPosition({0.f, 1.f, 0.f});
        world.CreateGameObject("Hand", &arm->transform())->AddComponent<Keeper>()->Level = 3;
        world.CreateGameObject("Leg", &body->transform())->AddComponent<Keeper>()->Level = 4;
        return body;
    }

    World world;
    ObjectCopier copier{world};
    GameObject* original = nullptr;
};

// The objects of a tree, each before its children, in order.
std::vector<GameObject*> PreOrder(GameObject& root) {
    std::vector<GameObject*> out{&root};
    for (Transform* child : root.transform().children())
        for (GameObject* o : PreOrder(child->gameObject())) out.push_back(o);
    return out;
}

// Every id of a tree in pre-order, objects then their components, as generations after `base`.
std::vector<uint32_t> IdsAfter(GameObject& root, uint32_t base) {
    std::vector<uint32_t> ids;
    for (GameObject* o : PreOrder(root)) {
        ids.push_back(o->id().generation - base);
        for (const auto& c : o->components()) ids.push_back(c->id().generation - base);
    }
    return ids;
}

TEST_F(CopyReuseTest, ACopyMadeOnASpareHasNewIdsAndHandlesToTheDestroyedOneStayAbsent) {
    GameObject* first = world.Instantiate(*original);
    const Ref<GameObject> firstObject(first);
    const Ref<Keeper> firstKeeper(first->GetComponent<Keeper>());
    const Ref<Transform> firstTransform(&first->transform());
    world.Destroy(first, 0.5f);  // still due when the storage has a new copy
    world.Destroy(first);
    step();
    EXPECT_FALSE(firstObject);
    EXPECT_EQ(world.spareCount(*original), 1u) << "kept as a spare";

    // The ids a new copy takes: the next generations, the object first, then its transform and
    // components in order (an emitter draws its seed from its id).
    const uint32_t before = world.CreateGameObject("Probe")->transform().id().generation;
    GameObject* second = world.Instantiate(*original);
    EXPECT_EQ(second, first) << "made on the spare";
    EXPECT_EQ(world.spareCount(*original), 0u);
    EXPECT_EQ(second->id().generation, before + 1);
    EXPECT_EQ(second->transform().id().generation, before + 2);
    EXPECT_EQ(second->GetComponent<Keeper>()->id().generation, before + 3);
    for (const Object* old :
         {static_cast<const Object*>(firstObject.get()), static_cast<const Object*>(firstKeeper.get()),
          static_cast<const Object*>(firstTransform.get())})
        EXPECT_EQ(old, nullptr);
    EXPECT_NE(Ref<GameObject>(second).id(), firstObject.id());

    // The old copy's delayed destruction falls due and names nothing: the new copy stays.
    const Ref<GameObject> secondObject(second);
    step(40);
    EXPECT_TRUE(secondObject);
}

TEST_F(CopyReuseTest, ACopyMadeOnASpareRunsTheWholeLifecycleFromAFreshCopysState) {
    GameObject* first = world.Instantiate(*original);
    step(3);
    Keeper* keeper = first->GetComponent<Keeper>();
    ASSERT_GT(keeper->hits, 0);
    // Everything the copy's life changed: its fields, state, flags, place and pending calls.
    keeper->Level = 99;
    keeper->noticed = original;
    keeper->setEnabled(false);
    keeper->Invoke("Ping", 0.5f);
    first->setTag("Changed");
    first->setLayer(9);
    first->transform().setPosition({50.f, 0.f, 0.f});
    first->transform().setLocalScale({3.f, 3.f, 3.f});
    world.Destroy(first);
    step();
    EXPECT_EQ(Keeper::counts.destroy, 1);
    Keeper::counts = {};

    GameObject* second = world.Instantiate(*original);
    ASSERT_EQ(second, first);
    EXPECT_EQ(Keeper::counts.awake, 1) << "Awake runs inside Instantiate";
    EXPECT_EQ(Keeper::counts.enable, 1);
    EXPECT_EQ(Keeper::counts.start, 0);
    Keeper* reused = second->GetComponent<Keeper>();
    EXPECT_EQ(reused->Level, 7);
    EXPECT_EQ(reused->hits, 0);
    EXPECT_FALSE(reused->noticed);
    EXPECT_TRUE(reused->enabled());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(second->tag(), "Effect");
    EXPECT_EQ(second->layer(), 5);
    EXPECT_EQ(second->scene(), original->scene());
    EXPECT_EQ(second->transform().parent(), nullptr);
    EXPECT_EQ(second->transform().position(), glm::vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(second->transform().localScale(), glm::vec3(1.f));
    step(30);
    EXPECT_EQ(Keeper::counts.start, 1) << "Start runs again, once";
    EXPECT_EQ(reused->hits, 30) << "one Update a frame, and the old copy's pending call is gone";
}

TEST_F(CopyReuseTest, CopiesThatCannotBeResetAreFreedAndSparesGoWithTheirOriginal) {
    const int freedBefore = Keeper::counts.freed;
    original->AddComponent<Sticky>();
    CopyAndDestroy();
    EXPECT_EQ(world.spareCount(*original), 0u) << "a component that cannot be reset";
    EXPECT_EQ(Keeper::counts.freed, freedBefore + 1) << "the copy itself was freed";
    world.ReserveCopies(*original, 4);
    EXPECT_EQ(world.spareCount(*original), 0u);
}

TEST_F(CopyReuseTest, AnOriginalEditedOrRemovedBetweenCopies) {
    CopyAndDestroy();
    ASSERT_EQ(world.spareCount(*original), 1u);
    // A field edited on the original: the copy made on the spare takes the new value.
    original->GetComponent<Keeper>()->Level = 8;
    GameObject* copy = world.Instantiate(*original);
    EXPECT_EQ(copy->GetComponent<Keeper>()->Level, 8);
    world.Destroy(copy);
    step();
    ASSERT_EQ(world.spareCount(*original), 1u);

    // A component added to the original: the spare no longer fits and goes; the copy is new.
    original->AddComponent<Keeper>()->Level = 2;
    copy = world.Instantiate(*original);
    EXPECT_EQ(world.spareCount(*original), 0u);
    std::vector<Keeper*> keepers;
    copy->GetComponents(keepers);
    ASSERT_EQ(keepers.size(), 2u);
    EXPECT_EQ(keepers[1]->Level, 2);
    world.Destroy(copy);
    step();
    ASSERT_EQ(world.spareCount(*original), 1u);

    // The original destroyed: its spare is freed with it.
    const int freedBefore = Keeper::counts.freed;
    world.Destroy(original);
    step();
    EXPECT_EQ(Keeper::counts.freed, freedBefore + 4) << "the original's two keepers and the spare's";
}

TEST_F(CopyReuseTest, ReservedSparesTakeNoIdsAndTheirCopiesAllocateNothing) {
    // The world's own lists and the copier's get their room first, as a level's start gives
    // them: copies of a plain tree as large as the largest original here.
    for (int i = 0; i < 20; ++i) world.Destroy(world.CreateGameObject("Room"));
    GameObject* plain = world.CreateGameObject("Plain", original->transform().parent());
    world.CreateGameObject("Plain child",
                           &world.CreateGameObject("Plain child", &plain->transform())->transform());
    world.CreateGameObject("Plain child", &plain->transform());
    for (int i = 0; i < 3; ++i) world.Destroy(world.Instantiate(*plain));
    step();

    for (GameObject* reserved : {original, MakeTree()}) {
        SCOPED_TRACE(reserved->name());
        Keeper::counts = {};
        const size_t live = ObjectRegistry::liveCount();
        world.ReserveCopies(*reserved, 4);
        EXPECT_EQ(world.spareCount(*reserved), 4u);
        EXPECT_EQ(ObjectRegistry::liveCount(), live) << "spares hold no ids";
        EXPECT_EQ(Keeper::counts.awake, 0) << "no lifecycle runs for a spare";

        const int keepers = static_cast<int>(PreOrder(*reserved).size());
        std::vector<GameObject*> copies;
        copies.reserve(4);
        const uint64_t before = AllocationCount();
        for (int i = 0; i < 4; ++i) copies.push_back(world.Instantiate(*reserved));
        EXPECT_EQ(AllocationCount() - before, 0u);
        EXPECT_EQ(Keeper::counts.awake, 4 * keepers);
        EXPECT_EQ(world.spareCount(*reserved), 0u);
        EXPECT_EQ(copies[0]->transform().childCount(), reserved->transform().childCount());
        for (GameObject* c : copies) world.Destroy(c);
        const uint64_t beforeDestroying = AllocationCount();
        step();
        EXPECT_EQ(AllocationCount() - beforeDestroying, 0u) << "kept again without allocating";
        EXPECT_EQ(world.spareCount(*reserved), 4u);
    }
}

TEST_F(CopyReuseTest, SparesAreBoundedByWhatWasReserved) {
    auto destroyAtOnce = [&](size_t count) {
        for (size_t i = 0; i < count; ++i) world.Destroy(world.Instantiate(*original));
        step();
    };
    destroyAtOnce(World::kSparesKept + 20);
    EXPECT_EQ(world.spareCount(*original), World::kSparesKept);
    world.ReserveCopies(*original, World::kSparesKept + 10);
    destroyAtOnce(World::kSparesKept + 40);
    EXPECT_EQ(world.spareCount(*original), World::kSparesKept + 10);
}

TEST_F(CopyReuseTest, ACopyWithChildrenIsKeptWholeAndMadeAgainAsANewCopyIs) {
    GameObject* tree = MakeTree();
    uint32_t base = world.CreateGameObject("Probe")->transform().id().generation;
    GameObject* fresh = world.Instantiate(*tree);
    const std::vector<uint32_t> freshIds = IdsAfter(*fresh, base);
    const std::vector<GameObject*> freshObjects = PreOrder(*fresh);
    step();
    const Ref<GameObject> hand(freshObjects[2]);
    Keeper* body = fresh->GetComponent<Keeper>();
    body->noticed = freshObjects[2];
    freshObjects[1]->transform().setLocalPosition({5.f, 5.f, 5.f});
    freshObjects[3]->GetComponent<Keeper>()->Level = 40;
    Keeper::counts = {};
    world.Destroy(fresh);
    step();
    EXPECT_FALSE(hand);
    EXPECT_EQ(world.spareCount(*tree), 1u) << "kept, children and all";
    // The children went first, as when a copy is freed: the body's OnDestroy (the last) saw
    // none of them, and its handle to the hand read absent.
    EXPECT_EQ(Keeper::counts.disable, 4);
    EXPECT_EQ(Keeper::counts.destroy, 4);
    EXPECT_EQ(Keeper::counts.childrenSeen, 0);
    EXPECT_FALSE(Keeper::counts.noticedSeen);
    EXPECT_EQ(Keeper::counts.freed, 0);
    EXPECT_EQ(Keeper::counts.awake, 0);

    base = world.CreateGameObject("Probe")->transform().id().generation;
    GameObject* again = world.Instantiate(*tree);
    EXPECT_EQ(world.spareCount(*tree), 0u);
    const std::vector<GameObject*> againObjects = PreOrder(*again);
    EXPECT_EQ(againObjects, freshObjects) << "made on the spare, each object where it was";
    EXPECT_EQ(IdsAfter(*again, base), freshIds) << "the ids a new copy takes, in its order";
    const std::vector<GameObject*> originals = PreOrder(*tree);
    ASSERT_EQ(againObjects.size(), originals.size());
    for (size_t i = 0; i < originals.size(); ++i) {
        SCOPED_TRACE(originals[i]->name());
        EXPECT_EQ(againObjects[i]->name(), originals[i]->name());
        EXPECT_EQ(againObjects[i]->GetComponent<Keeper>()->Level,
                  originals[i]->GetComponent<Keeper>()->Level);
        EXPECT_EQ(againObjects[i]->transform().localPosition(), originals[i]->transform().localPosition());
        EXPECT_EQ(againObjects[i]->scene(), original->scene());
    }
    EXPECT_EQ(againObjects[2]->transform().parent(), &againObjects[1]->transform());
    EXPECT_FALSE(again->GetComponent<Keeper>()->noticed);
    EXPECT_EQ(Keeper::counts.awake, 4);
    step();
    EXPECT_EQ(Keeper::counts.start, 4);
}

TEST_F(CopyReuseTest, ACopyThatLostItsShapeOrHoldsWhatCannotBeResetIsFreedWhole) {
    struct Case {
        const char* what;
        bool stickyArm;
        void (*change)(World& world, GameObject& copy);  // in the frame before its destruction
        int keepers;                                     // in the copy when it goes
    };
    const Case cases[] = {
        {"as copied", false, [](World&, GameObject&) {}, 4},
        {"a part that cannot be reset", true, [](World&, GameObject&) {}, 4},
        {"a child gained", false,
         [](World& w, GameObject& copy) { w.CreateGameObject("Extra", &copy.transform()); }, 4},
        {"a child lost", false,
         [](World& w, GameObject& copy) { w.Destroy(&copy.transform().children()[1]->gameObject()); }, 3},
        {"a component gained", false,
         [](World&, GameObject& copy) {
             copy.transform().children()[0]->gameObject().AddComponent<Keeper>();
         },
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* tree = MakeTree(c.stickyArm);
        GameObject* copy = world.Instantiate(*tree);
        c.change(world, *copy);
        step();
        const int freedBefore = Keeper::counts.freed;
        world.Destroy(copy);
        step();
        const bool kept = std::string_view(c.what) == "as copied";
        EXPECT_EQ(world.spareCount(*tree), kept ? 1u : 0u);
        EXPECT_EQ(Keeper::counts.freed - freedBefore, kept ? 0 : c.keepers) << "every part freed";
        if (kept) {
            // The original gains a child: its spare no longer fits and goes, and the copy is new.
            world.CreateGameObject("Tail", &tree->transform())->AddComponent<Keeper>();
            GameObject* grown = world.Instantiate(*tree);
            EXPECT_EQ(world.spareCount(*tree), 0u);
            EXPECT_EQ(Keeper::counts.freed - freedBefore, 4) << "the spare freed whole";
            EXPECT_EQ(grown->transform().childCount(), 3);
            world.Destroy(grown);
        }
        world.Destroy(tree);
        step();
    }
}

}  // namespace
