// The world's own lists in a frame that destroys many objects, and in builds made while a build
// is being activated: the lists keep their room, and reusing them loses no object.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/allocation_counter.h"
#include "support/world_fixture.h"

using namespace engine;

namespace {

class WorldAllocationTest : public testing_support::WorldTest {};

TEST_F(WorldAllocationTest, AFrameThatDestroysThousandsOfObjectsAllocatesNothing) {
    // Far more than any room reserved up front: the destroy queue grew as the objects were made.
    constexpr int kObjects = 5000;
    std::vector<GameObject*> objects;
    for (int i = 0; i < kObjects; ++i) objects.push_back(world.CreateGameObject("o"));
    step();

    const uint64_t before = AllocationCount();
    for (GameObject* o : objects) world.Destroy(o);
    step();
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_EQ(world.objects().count(), 0u);
}

std::vector<std::string> g_awake;

// Makes a built copy of a child object in its Awake, as a spawner copying a template does, so
// that a build runs while the outer build is still activating its roots.
class BuildsInAwake : public Script {
public:
    int copies = 0;
    void Awake() override {
        g_awake.push_back(gameObject().name());
        for (int i = 0; i < copies; ++i) {
            World& w = world();
            w.BeginBuild();
            GameObject* copy = w.CreateGameObject(gameObject().name() + ".copy" + std::to_string(i));
            w.CreateGameObject(copy->name() + ".child", &copy->transform())->AddComponent<BuildsInAwake>();
            copy->AddComponent<BuildsInAwake>();
            w.EndBuild();
        }
    }
};

TEST_F(WorldAllocationTest, BuildsMadeWhileABuildActivatesEveryObjectOnce) {
    for (int round = 0; round < 2; ++round) {  // the second round runs on the reused lists
        g_awake.clear();
        world.BeginBuild();
        for (const char* name : {"a", "b"}) {
            GameObject* root = world.CreateGameObject(name);
            root->AddComponent<BuildsInAwake>()->copies = 2;
            world.CreateGameObject(std::string(name) + ".child", &root->transform())
                ->AddComponent<BuildsInAwake>();
        }
        world.EndBuild();
        const std::vector<std::string> expected{
            "a", "a.copy0", "a.copy0.child", "a.copy1", "a.copy1.child", "a.child",
            "b", "b.copy0", "b.copy0.child", "b.copy1", "b.copy1.child", "b.child",
        };
        EXPECT_EQ(g_awake, expected) << "round " << round;
        world.Clear();
    }
}

}  // namespace
