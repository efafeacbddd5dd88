// Ray and line casts: first hit, layer masks, triggers, unlimited rays, misses and bad input.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Physics;
using engine::RaycastHit;

class CastTest : public PhysicsTest {
protected:
    GameObject* box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger, int layer) {
        GameObject* o = world.CreateGameObject(name);
        o->setLayer(layer);
        o->transform().setPosition(position);
        auto* c = o->AddComponent<engine::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }
};

TEST_F(CastTest, LinecastStopsAtTheFirstColliderOnTheMask) {
    box("gate", {0, 0, 5}, glm::vec3(1), true, 5);
    sphere("member", {0, 0, 10}, 0.5f, true, Body::Kinematic, 18);
    box("wall", {0, 0, 15}, glm::vec3(1), false, 0);
    struct Case {
        const char* name;
        glm::vec3 end;
        int mask;
        const char* hit;  // Null for no hit.
        float z;
    };
    const Case cases[] = {
        {"every layer: the trigger box first", {0, 0, 20}, Physics::kAllLayers, "gate", 4.5f},
        {"opponent layer only: through the box", {0, 0, 20}, 1 << 18, "member", 9.5f},
        {"default layer only: the solid wall", {0, 0, 20}, 1 << 0, "wall", 14.5f},
        {"no layer", {0, 0, 20}, 0, nullptr, 0},
        {"segment ending short of everything", {0, 0, 4}, Physics::kAllLayers, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        hit.distance = 99;
        const bool found = Physics::Linecast({0, 0, 0}, c.end, c.mask, hit);
        ASSERT_EQ(found, c.hit != nullptr);
        if (!found) {
            EXPECT_FALSE(hit.collider);
            EXPECT_EQ(hit.distance, 0.f);
            continue;
        }
        EXPECT_EQ(hit.gameObject()->name(), c.hit);
        EXPECT_NEAR(hit.point.z, c.z, 1e-3f);
        EXPECT_NEAR(hit.distance, c.z, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    }
}

TEST_F(CastTest, UnlimitedRayHitsFarGroundPrecisely) {
    box("ground", {1000, -0.5f, -2000}, {100, 1, 100}, false, 9);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1000.3f, 1, -2000.7f}, {0, -1, 0}, Physics::kInfinity, 1 << 9, hit));
    EXPECT_NEAR(hit.point.y, 0.f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 1000.3f, 1e-3f);
    EXPECT_NEAR(hit.distance, 1.f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);

    EXPECT_FALSE(Physics::Raycast({1000.3f, 1, -2000.7f}, {0, -1, 0}, 0.9f, 1 << 9, hit));
    EXPECT_FALSE(Physics::Raycast({1000.3f, 1, -2000.7f}, {0, 1, 0}, Physics::kInfinity, 1 << 9, hit));
    EXPECT_EQ(hit.point, glm::vec3(0));
}

TEST_F(CastTest, RayStartingInsideAColliderPassesOutOfIt) {
    sphere("around", {0, 0, 0}, 2.f, true, Body::None);
    box("beyond", {0, 0, 5}, glm::vec3(1), true, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.gameObject()->name(), "beyond");
}

TEST_F(CastTest, DegenerateCastsHitNothing) {
    box("thing", {0, 0, 0}, glm::vec3(1), false, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 0}, 10, Physics::kAllLayers, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, nan}, 10, Physics::kAllLayers, hit));
    EXPECT_FALSE(Physics::Raycast({nan, 0, -5}, {0, 0, 1}, 10, Physics::kAllLayers, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, -1, Physics::kAllLayers, hit));
    EXPECT_FALSE(Physics::Linecast({0, 0, -5}, {0, 0, -5}, Physics::kAllLayers, hit));
    EXPECT_TRUE(
        Physics::Raycast({0, 0, -5}, {0, 0, 7}, 10, Physics::kAllLayers, hit));  // Any length of direction.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(CastTest, CastsSeeCollidersWhereTheLastStepPutThem) {
    GameObject* target = box("target", {0, 0, 5}, glm::vec3(1), true, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 10}, Physics::kAllLayers, hit));  // Placed when enabled.

    target->transform().setPosition({0, 0, 7});
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 10}, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 10}, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);

    target->transform().setPosition({0, 0, 3});
    step();
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 10}, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

    // A layer changed since the step counts at once.
    target->setLayer(4);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 10}, ~(1 << 4), hit));
}

TEST_F(CastTest, HitKeepsAWeakHandleToTheCollider) {
    GameObject* target = box("target", {0, 0, 5}, glm::vec3(1), true, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 10}, Physics::kAllLayers, hit));
    world.Destroy(target);
    step();
    EXPECT_FALSE(hit.collider);
    EXPECT_EQ(hit.gameObject(), nullptr);
    EXPECT_EQ(hit.transform(), nullptr);
}

}  // namespace
}  // namespace physics_test
