// The layer collision matrix: filtering before the shape tests, run-time changes, bad layers.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::GameObject;

constexpr int kCrowdA = 8;
constexpr int kCrowdB = 18;

TEST_F(PhysicsTest, PairsOfLayersThatMayNotTouchNeverReachTheShapeTests) {
    physics.setLayerCollision(kCrowdA, kCrowdA, false);
    physics.setLayerCollision(kCrowdB, kCrowdB, false);
    // Three members per crowd, all overlapping each other.
    for (int i = 0; i < 3; ++i) {
        sphere("a" + std::to_string(i), {0.1f * i, 0, 0}, 0.5f, true, Body::Kinematic, kCrowdA);
        sphere("b" + std::to_string(i), {0.1f * i, 0.1f, 0}, 0.5f, true, Body::Kinematic, kCrowdB);
    }
    step();
    EXPECT_EQ(physics.candidatePairCount(), 9u);  // Only the 3 x 3 pairs across the crowds.
    EXPECT_EQ(physics.contactCount(), 9u);
    for (const std::string& line : take()) EXPECT_NE(line[0], line[line.size() - 2]) << line;
}

TEST_F(PhysicsTest, ChangingTheMatrixOrALayerEndsOrStartsContacts) {
    GameObject* a = sphere("a", {0, 0, 0}, 0.5f, true, Body::Kinematic, kCrowdA);
    sphere("b", {0.5f, 0, 0}, 0.5f, true, Body::Kinematic, kCrowdB);
    step();
    ASSERT_EQ(take(), (Journal{"a enter b", "b enter a"}));

    physics.setLayerCollision(kCrowdB, kCrowdA, false);
    step();
    EXPECT_EQ(take(), (Journal{"a exit b", "b exit a"}));
    physics.setLayerCollision(kCrowdA, kCrowdB, true);
    step();
    EXPECT_EQ(take(), (Journal{"a enter b", "b enter a"}));

    physics.setLayerCollision(kCrowdB, kCrowdB, false);
    a->setLayer(kCrowdB);
    step();
    EXPECT_EQ(take(), (Journal{"a exit b", "b exit a"}));
    a->setLayer(3);
    step();
    EXPECT_EQ(take(), (Journal{"a enter b", "b enter a"}));
}

TEST_F(PhysicsTest, LayersOutsideTheMatrixAreRefusedByName) {
    physics.setLayerCollision(32, 1, false);
    physics.setLayerCollision(1, -1, false);
    EXPECT_TRUE(log.contains("got 32 and 1", engine::LogLevel::Error));
    EXPECT_TRUE(log.contains("got 1 and -1", engine::LogLevel::Error));
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) ASSERT_TRUE(physics.layerCollision(a, b));
}

TEST_F(PhysicsTest, MatrixRowsAreMadeSymmetric) {
    std::array<uint32_t, engine::LayerMatrix::kLayerCount> rows;
    rows.fill(~0u);
    rows[kCrowdA] &= ~(1u << kCrowdB);  // Only one of the two entries forbids the pair.
    physics.setLayerMatrix(rows);
    EXPECT_FALSE(physics.layerCollision(kCrowdA, kCrowdB));
    EXPECT_FALSE(physics.layerCollision(kCrowdB, kCrowdA));
    EXPECT_TRUE(physics.layerCollision(kCrowdA, kCrowdA));
}

}  // namespace
}  // namespace physics_test
