// What a world owns beyond its objects: values attached by type, made on first use and destroyed
// with the world after its objects, newest first; and the static names that reach them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/per_world.h"
#include "platform/core/world.h"

namespace {

std::vector<std::string> g_events;

struct Store {
    int value = 0;
    ~Store() { g_events.push_back("store " + std::to_string(value)); }
};

// Asks for a Store while it is made: the store it needs is made first, so goes after it.
struct Cache {
    explicit Cache(engine::World& world) : store(world.slot<Store>()) { store.value = 7; }
    ~Cache() { g_events.push_back("cache sees store " + std::to_string(store.value)); }
    Store& store;
};

class SavesOnDestroy : public engine::Script {
public:
    void OnDestroy() override {
        g_events.push_back("object sees store " + std::to_string(world().slot<Store>().value));
    }
};

class Coordinator : public engine::Script {
public:
    static constinit engine::WorldInstance<Coordinator> Instance;
    void Awake() override { Instance = this; }
};
constinit engine::WorldInstance<Coordinator> Coordinator::Instance;

struct CountTag;
constinit engine::PerWorld<int, CountTag> g_count;

class WorldStateTest : public ::testing::Test {
protected:
    WorldStateTest() { g_events.clear(); }
};

TEST_F(WorldStateTest, AValueIsMadeOnFirstUseAndGoesWithItsWorldAfterTheObjectsNewestFirst) {
    {
        engine::World world;
        EXPECT_EQ(world.findSlot<Store>(), nullptr);
        Cache& cache = world.emplaceSlot<Cache>(world);
        EXPECT_EQ(&world.slot<Store>(), &cache.store) << "one value per type and world";
        EXPECT_EQ(world.findSlot<Store>()->value, 7);
        world.CreateGameObject("saver")->AddComponent<SavesOnDestroy>();
    }
    EXPECT_EQ(g_events, (std::vector<std::string>{"object sees store 7", "cache sees store 7", "store 7"}));
}

TEST_F(WorldStateTest, EachWorldHasItsOwnValuesAndAResetMakesAFreshOne) {
    engine::World outer;
    outer.slot<Store>().value = 1;
    {
        engine::World inner;  // runs on this thread until it goes
        EXPECT_EQ(inner.slot<Store>().value, 0);
        inner.slot<Store>().value = 2;
        EXPECT_EQ(outer.slot<Store>().value, 1);
    }
    EXPECT_EQ(g_events, std::vector<std::string>{"store 2"});
    outer.resetSlot<Store>();
    EXPECT_EQ(outer.findSlot<Store>(), nullptr);
    EXPECT_EQ(outer.slot<Store>().value, 0);

    Store elsewhere{5};
    outer.resetSlot<Store>();
    outer.provideSlot(&elsewhere);
    EXPECT_EQ(outer.findSlot<Store>(), &elsewhere) << "an object owned elsewhere, named as the world's";
    outer.provideSlot<Store>(nullptr);
    EXPECT_EQ(outer.findSlot<Store>(), nullptr);
}

TEST_F(WorldStateTest, StaticNamesReachTheValueOfTheRunningWorld) {
    engine::World outer;
    auto* first = outer.CreateGameObject("first")->AddComponent<Coordinator>();
    *g_count = 3;
    EXPECT_EQ(Coordinator::Instance.get(), first);
    {
        engine::World inner;
        EXPECT_FALSE(Coordinator::Instance) << "a world where none has named itself";
        EXPECT_EQ(*g_count, 0);
        auto* second = inner.CreateGameObject("second")->AddComponent<Coordinator>();
        EXPECT_EQ(Coordinator::Instance.get(), second);
        EXPECT_EQ(Coordinator::Instance.in(outer), first);
    }
    EXPECT_EQ(Coordinator::Instance.get(), first);
    EXPECT_EQ(*g_count, 3);
    outer.Destroy(first);
    outer.Step(0.02f);
    EXPECT_FALSE(Coordinator::Instance) << "the handle reads as absent once its object is gone";
}

}  // namespace
