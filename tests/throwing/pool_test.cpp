// The arc dots' pool: items made in advance under the pool, named after the template and their
// list position, handed out lowest free first, grown one at a time, hidden and parked together.
#include <string>
#include <vector>

#include "match/match_fixture.h"
#include "throwing/trajectory_dot_pool.h"

namespace match_test {
namespace {

class PoolTest : public MatchTest {
protected:
    PoolTest() {
        world.BeginBuild();
        engine::GameObject* dot = world.CreateGameObject("T", &templates->transform());
        dot->transform().setLocalPosition({0.f, 1.f, 0.f});
        dotTemplate = dot->AddComponent<Points>();
        engine::GameObject* holder = world.CreateGameObject("Pool");
        holder->transform().setPosition({5.f, 0.f, 0.f});
        pool = holder->AddComponent<PointsPool>();
        world.EndBuild();
        SetAuthored(*pool, "template", engine::Ref<Points>(dotTemplate));
    }

    // A pool of `size` dots, initialised.
    void Fill(int size, bool grow) {
        SetAuthored(*pool, "size", size);
        SetAuthored(*pool, "grow", grow);
        pool->Init();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& item : pool->GetList()) names.push_back(item->gameObject().name());
        return names;
    }
    Points* At(int index) const { return pool->GetList().at(index).get(); }
    static bool Active(const Points* dot) { return dot->gameObject().activeSelf(); }

    Points* dotTemplate = nullptr;
    PointsPool* pool = nullptr;
};

TEST_F(PoolTest, InitMakesInactiveNamedChildrenAtTheTemplatesLocalPose) {
    Fill(3, false);

    EXPECT_EQ(Names(), (std::vector<std::string>{"T-0", "T-1", "T-2"}));
    EXPECT_EQ(pool->Size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Active(At(i)));
        EXPECT_EQ(At(i)->transform().parent(), &pool->transform());
        EXPECT_EQ(At(i)->transform().position(), glm::vec3(5.f, 1.f, 0.f))
            << "local pose kept under the pool";
    }
    pool->Init();
    EXPECT_EQ(pool->GetList().size(), 3u) << "a second Init makes nothing";
}

TEST_F(PoolTest, HandsOutTheLowestFreeDotActiveAndNothingWhenFullWithoutGrow) {
    Fill(3, false);
    EXPECT_EQ(pool->GetItem(), At(0));
    EXPECT_EQ(pool->GetItem(), At(1));
    EXPECT_TRUE(Active(At(0)) && Active(At(1)));

    At(0)->gameObject().SetActive(false);
    EXPECT_EQ(pool->GetItem(), At(0)) << "a dot given back is the first handed out again";
    EXPECT_EQ(pool->GetItem(), At(2));
    EXPECT_EQ(pool->GetItem(), nullptr);
    EXPECT_EQ(pool->GetList().size(), 3u);
}

TEST_F(PoolTest, TheBasePoolLeavesTheItemItHandsOutInactive) {
    Fill(2, false);
    Pool<Points>& base = *pool;
    Points* first = base.Pool<Points>::GetItem();
    EXPECT_EQ(first, At(0));
    EXPECT_FALSE(Active(first));
    EXPECT_EQ(base.Pool<Points>::GetItem(), At(0)) << "still free, so still the first";
}

TEST_F(PoolTest, GrowsByOneOnDemandWithoutChangingSizeAndInitGrowsToCapacity) {
    Fill(3, true);
    for (int i = 0; i < 3; ++i) pool->GetItem();

    Points* fourth = pool->GetItem();
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->gameObject().name(), "T-3");
    EXPECT_EQ(pool->Size(), 3) << "items made on demand leave Size alone";
    EXPECT_EQ(pool->GetList().size(), 4u);

    // Growing counts from Size, so the on-demand item's number is used again.
    pool->Init(5);
    EXPECT_EQ(pool->Size(), 5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"T-0", "T-1", "T-2", "T-3", "T-3", "T-4"}));
    EXPECT_FALSE(Active(At(4)) || Active(At(5)));

    pool->Init(2);
    EXPECT_EQ(pool->Size(), 5) << "a pool never shrinks";
    EXPECT_EQ(pool->GetList().size(), 6u);
}

TEST_F(PoolTest, GetItemAtReturnsAnyEntryAndPastTheEndAddsExactlyOne) {
    EXPECT_EQ(pool->GetItemAt(0), nullptr) << "not initialised";
    EXPECT_EQ(pool->GetItem(), nullptr) << "not initialised";

    Fill(4, true);
    pool->GetItem();
    EXPECT_EQ(pool->GetItemAt(0), At(0)) << "active or not";
    EXPECT_EQ(pool->GetItemAt(3), At(3));

    Points* added = pool->GetItemAt(10);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->gameObject().name(), "T-4");
    EXPECT_EQ(pool->GetList().size(), 5u);
    EXPECT_EQ(pool->Size(), 4);

    SetAuthored(*pool, "grow", false);
    EXPECT_EQ(pool->GetItemAt(5), nullptr);
}

TEST_F(PoolTest, DeActiveALlParksEveryDotAtTheOriginAndTillKeepsTheFirstOnes) {
    Fill(4, false);
    for (int i = 0; i < 4; ++i) pool->GetItem()->transform().setPosition({1.f, 2.f, float(i)});

    pool->DeActiveALltill(2);
    EXPECT_TRUE(Active(At(0)) && Active(At(1)));
    EXPECT_FALSE(Active(At(2)) || Active(At(3)));
    EXPECT_EQ(At(1)->transform().position(), glm::vec3(1.f, 2.f, 1.f));
    EXPECT_EQ(At(3)->transform().position(), glm::vec3(1.f, 2.f, 3.f)) << "positions are kept";
    pool->DeActiveALltill(4);  // at the count: nothing

    pool->DeActiveALl();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Active(At(i)));
        EXPECT_EQ(At(i)->transform().position(), glm::vec3(0.f));
    }
    EXPECT_EQ(pool->GetItem(), At(0));
}

TEST_F(PoolTest, ResetHidesEveryItemWhereItStands) {
    Fill(2, false);
    pool->GetItem()->transform().setPosition({3.f, 3.f, 3.f});
    pool->GetItem();
    pool->Reset();
    EXPECT_FALSE(Active(At(0)) || Active(At(1)));
    EXPECT_EQ(At(0)->transform().position(), glm::vec3(3.f));
}

TEST_F(PoolTest, ADestroyedEntryBeforeAnyFreeOneAnswersWithNoItem) {
    Fill(3, true);
    world.Destroy(&At(0)->gameObject());
    step();
    EXPECT_EQ(pool->GetItem(), nullptr);
    EXPECT_EQ(pool->GetList().size(), 3u);
}

TEST_F(PoolTest, InitOnAwakeFillsThePoolWhenItsObjectIsCreated) {
    SetAuthored(*pool, "size", 2);
    SetAuthored(*pool, "initOnAwake", true);
    engine::GameObject* copy = world.Instantiate(pool->gameObject());
    auto* copied = copy->GetComponent<PointsPool>();
    EXPECT_EQ(copied->GetList().size(), 2u);
    EXPECT_EQ(copied->GetItem()->transform().parent(), &copy->transform());
}

}  // namespace
}  // namespace match_test
