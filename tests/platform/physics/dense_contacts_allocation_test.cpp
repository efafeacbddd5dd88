// Room for touching pairs is made as colliders join, not in the step that first needs it: two
// layers of trigger spheres laid into each other touch in thousands of pairs at once, more than a
// world holds before its colliders join, and that first step allocates nothing (the physics
// library's allocations counted too), nor do the steps in which they all part and meet again.
#include <cstdint>
#include <vector>

#include "physics_fixture.h"
#include "platform/core/allocation_counter.h"
#include "platform/physics/bullet_allocations.h"

namespace physics_test {
namespace {

constexpr int kLayerA = 8, kLayerB = 18;
// Columns 0.4 apart across, rows 1 apart: each sphere of one layer touches the two of the other
// layer beside it (0.2 away) and none beyond (0.6), so the pairs are twice the members of a layer.
constexpr int kColumns = 75, kRows = 40;
constexpr float kRadius = 0.25f;

class DenseContactsAllocationTest : public PhysicsTest {
protected:
    DenseContactsAllocationTest() {
        engine::CountBulletAllocations();
        physics.setLayerCollision(kLayerA, kLayerA, false);
        physics.setLayerCollision(kLayerB, kLayerB, false);
    }

    void addLayer(int layer, float offset) {
        world.BeginBuild();
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                engine::GameObject* o = world.CreateGameObject("member");
                o->setLayer(layer);
                o->transform().setPosition(
                    {0.4f * static_cast<float>(column) + offset, 0.f, static_cast<float>(row)});
                auto* c = o->AddComponent<engine::SphereCollider>();
                c->radius = kRadius;
                c->isTrigger = true;
                o->AddComponent<engine::Rigidbody>()->isKinematic = true;
                (layer == kLayerA ? a_ : b_).push_back(o);
            }
        world.EndBuild();
    }

    std::vector<engine::GameObject*> a_, b_;
};

TEST_F(DenseContactsAllocationTest, TheStepOfABurstOfThousandsOfPairsAllocatesNothing) {
    addLayer(kLayerA, 0.f);
    addLayer(kLayerB, 0.2f);
    const size_t pairs = static_cast<size_t>(kRows) * (2 * kColumns - 1);
    ASSERT_GT(pairs, static_cast<size_t>(engine::PhysicsSettings{}.maxCandidatePairs));

    const uint64_t before = engine::AllocationCount();
    step();
    EXPECT_EQ(engine::AllocationCount() - before, 0u) << "the burst";
    EXPECT_EQ(physics.contactCount(), pairs);

    // Layer B steps away and back: every pair exits, then enters again.
    for (float dx : {50.f, -50.f}) {
        for (engine::GameObject* o : b_)
            o->transform().setPosition(o->transform().position() + glm::vec3(dx, 0.f, 0.f));
        const uint64_t moved = engine::AllocationCount();
        step();
        EXPECT_EQ(engine::AllocationCount() - moved, 0u) << "moved by " << dx;
    }
    EXPECT_EQ(physics.contactCount(), pairs);
}

}  // namespace
}  // namespace physics_test
