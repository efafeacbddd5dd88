// Component lookups over an object, its children, its parents and the loaded scenes; weak
// handles that read absent once their object is gone.
#include <vector>

#include "support/world_fixture.h"

using namespace engine;

namespace {

struct Marker : Script {
    int id = 0;
};
struct Special : Marker {};
struct SealedMarker final : Marker {};
struct Sealed final : Script {};

class LookupTest : public testing_support::WorldTest {
protected:
    // root
    //   a (Marker 1)
    //     a1 (inactive, Marker 2)
    //     a2 (Special 3)
    //   b (Marker 4)
    LookupTest() {
        root = world.CreateGameObject("root");
        a = world.CreateGameObject("a", &root->transform());
        a1 = world.CreateGameObject("a1", &a->transform());
        a2 = world.CreateGameObject("a2", &a->transform());
        b = world.CreateGameObject("b", &root->transform());
        mark(a, 1);
        mark(a1, 2);
        a1->SetActive(false);
        a2->AddComponent<Special>()->id = 3;
        mark(b, 4);
    }
    static void mark(GameObject* o, int id) { o->AddComponent<Marker>()->id = id; }
    static std::vector<int> ids(const std::vector<Marker*>& list) {
        std::vector<int> out;
        for (const Marker* m : list) out.push_back(m->id);
        return out;
    }
    GameObject *root, *a, *a1, *a2, *b;
};

TEST_F(LookupTest, ChildrenAreSearchedDepthFirstAndInactiveOnesOnlyWhenAsked) {
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 1) << "depth first, in child order";
    EXPECT_EQ(a->GetComponentInChildren<Special>()->id, 3) << "the inactive a1 is skipped";

    std::vector<Marker*> active, all;
    root->GetComponentsInChildren(active);
    root->GetComponentsInChildren(all, /*includeInactive=*/true);
    EXPECT_EQ(ids(active), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(ids(all), (std::vector<int>{1, 2, 3, 4}));

    a->SetActive(false);
    EXPECT_EQ(a->GetComponentInChildren<Marker>(), nullptr) << "an inactive object finds nothing by default";
    EXPECT_EQ(a->GetComponentInChildren<Marker>(true)->id, 1);
}

// Final types are matched by their exact type, the others through their bases; both must find
// the same components a cast would.
TEST_F(LookupTest, FinalAndBaseTypesFindTheComponentsACastWould) {
    GameObject* o = world.CreateGameObject("mixed");
    mark(o, 5);
    auto* sealedMarker = o->AddComponent<SealedMarker>();
    sealedMarker->id = 6;
    auto* firstSealed = o->AddComponent<Sealed>();
    auto* secondSealed = o->AddComponent<Sealed>();

    EXPECT_EQ(o->GetComponent<SealedMarker>(), sealedMarker) << "a plain Marker before it is no SealedMarker";
    EXPECT_EQ(o->GetComponent<Sealed>(), firstSealed);
    std::vector<Sealed*> sealed;
    o->GetComponents(sealed);
    EXPECT_EQ(sealed, (std::vector<Sealed*>{firstSealed, secondSealed}));
    std::vector<Marker*> markers;
    o->GetComponents(markers);
    EXPECT_EQ(ids(markers), (std::vector<int>{5, 6})) << "a final type is still found by its base";
    EXPECT_EQ(o->GetComponent<Transform>(), &o->transform());
    EXPECT_EQ(a->GetComponent<Sealed>(), nullptr);
    EXPECT_EQ(a->GetComponent<SealedMarker>(), nullptr);
}

TEST_F(LookupTest, ParentsAreSearchedFromTheObjectUp) {
    EXPECT_EQ(a2->GetComponentInParent<Marker>()->id, 3) << "the object itself comes first";
    EXPECT_EQ(a1->GetComponentInParent<Special>(), nullptr);
    GameObject* leaf = world.CreateGameObject("leaf", &a2->transform());
    EXPECT_EQ(leaf->GetComponentInParent<Special>()->id, 3);
    EXPECT_EQ(leaf->GetComponentInParent<Marker>()->id, 3) << "the nearest ancestor wins";
    EXPECT_EQ(root->GetComponentInParent<Marker>(), nullptr);
}

TEST_F(LookupTest, TagAndTypeLookupsCoverEveryLoadedSceneButHiddenOnes) {
    Scene* second = world.CreateScene("Second");
    Scene* hidden = world.CreateScene("Hidden");
    hidden->setHidden(true);
    world.SetActiveScene(second);
    GameObject* other = world.CreateGameObject("other");
    mark(other, 5);
    world.SetActiveScene(hidden);
    GameObject* stored = world.CreateGameObject("stored");
    mark(stored, 6);
    stored->setTag("Aim");
    stored->SetActive(false);

    std::vector<Marker*> active, all;
    world.FindObjectsOfType(active);
    world.FindObjectsOfType(all, /*includeInactive=*/true);
    EXPECT_EQ(ids(active), (std::vector<int>{1, 3, 4, 5})) << "both scenes, in creation order";
    EXPECT_EQ(ids(all), (std::vector<int>{1, 2, 3, 4, 5})) << "never the hidden scene's objects";
    EXPECT_EQ(world.FindObjectOfType<Special>()->id, 3);

    b->setTag("Aim");
    a2->setTag("Aim");
    a->SetActive(false);
    EXPECT_EQ(world.FindWithTag("Aim"), b) << "the first active object with the tag";
    b->SetActive(false);
    EXPECT_EQ(world.FindWithTag("Aim"), nullptr);
    EXPECT_EQ(world.Find("stored"), nullptr);
}

TEST_F(LookupTest, HandlesReadAbsentOnceTheirObjectOrComponentIsGone) {
    Ref<GameObject> objectRef(b);
    Ref<Marker> markerRef(b->GetComponent<Marker>());
    Ref<Transform> transformRef(&b->transform());
    Ref<Marker> childMarker(a2->GetComponent<Special>());
    std::vector<Ref<GameObject>> kept{a, b, nullptr};

    world.Destroy(b->GetComponent<Marker>());
    EXPECT_TRUE(markerRef) << "destruction waits for the frame's end";
    step();
    EXPECT_FALSE(markerRef);
    EXPECT_TRUE(objectRef) << "destroying a component leaves its object";

    world.Destroy(a);
    world.Destroy(b);
    step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(transformRef);
    EXPECT_FALSE(childMarker) << "children go with their parent";
    EXPECT_EQ(objectRef.get(), nullptr);
    for (const Ref<GameObject>& r : kept) EXPECT_FALSE(r);

    // The freed slots are used again; the old handles must not come to name the new objects.
    const ObjectId oldId = objectRef.id();
    bool reused = false;
    for (int i = 0; i < 16; ++i) reused |= world.CreateGameObject("new")->id().index == oldId.index;
    EXPECT_TRUE(reused);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(Ref<GameObject>(), nullptr);
}

TEST_F(LookupTest, ADestroyedComponentGetsItsDisableAndDestroyHooks) {
    struct Hooks : Script {
        std::vector<std::string>* log = nullptr;
        void OnDisable() override { log->push_back("OnDisable"); }
        void OnDestroy() override { log->push_back("OnDestroy"); }
    };
    std::vector<std::string> calls;
    auto* h = b->AddComponent<Hooks>();
    h->log = &calls;
    world.Destroy(h, 0.05f);
    step(2);
    EXPECT_TRUE(calls.empty());
    step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"OnDisable", "OnDestroy"}));
    EXPECT_EQ(b->GetComponent<Hooks>(), nullptr);
}

TEST_F(LookupTest, AChildMovedUnderAnotherScenesObjectGoesWithThatScene) {
    Scene* first = root->scene();
    Scene* second = world.CreateScene("Second");
    world.SetActiveScene(second);
    GameObject* holder = world.CreateGameObject("holder");
    GameObject* grandchild = world.CreateGameObject("grandchild", &b->transform());
    b->transform().SetParent(&holder->transform());
    EXPECT_EQ(b->scene(), second);
    EXPECT_EQ(grandchild->scene(), second);

    Ref<GameObject> moved(b);
    world.DestroySceneNow(first);
    ASSERT_TRUE(moved) << "it left the unloaded scene with its new parent";
    b->transform().SetParent(nullptr);
    EXPECT_EQ(b->scene(), second) << "a child made a root stays in its scene";
    std::vector<Marker*> all;
    world.FindObjectsOfType(all, true);
    EXPECT_EQ(ids(all), std::vector<int>{4});
    world.DestroySceneNow(second);
    EXPECT_FALSE(moved);
}

}  // namespace
