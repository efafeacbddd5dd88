// 2D physics on Box2D: trigger phases on both sides, the pair rule, the 2D layer matrix,
// colliders that go away, and 2D bodies under gravity.
#include "platform/physics/physics_2d.h"

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::GameObject;

class TriggerLog2D : public engine::Script {
public:
    Journal* journal = nullptr;
    void OnTriggerEnter2D(engine::Collider2D& other) override { write("enter", other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { write("stay", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { write("exit", other); }

private:
    void write(const char* what, engine::Collider2D& other) {
        journal->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
};

class Physics2DTest : public PhysicsTest {
protected:
    enum Shape { Circle, Box };

    GameObject* object2d(const std::string& name, glm::vec2 position, Shape shape, bool trigger,
                         Body::Kind body, int layer = 0) {
        GameObject* o = world.CreateGameObject(name);
        o->setLayer(layer);
        o->transform().setPosition({position, 0.f});
        engine::Collider2D* c =
            shape == Circle ? static_cast<engine::Collider2D*>(o->AddComponent<engine::CircleCollider2D>())
                            : o->AddComponent<engine::BoxCollider2D>();
        c->isTrigger = trigger;
        if (body != Body::None) {
            auto* rb = o->AddComponent<engine::Rigidbody2D>();
            rb->isKinematic = body == Body::Kinematic;
            rb->gravityScale = 0.f;
        }
        o->AddComponent<TriggerLog2D>()->journal = &journal;
        return o;
    }

    engine::Physics2DWorld physics2d{world};
};

TEST_F(Physics2DTest, ContactEntersStaysEveryStepAndExitsOnBothSides) {
    object2d("zone", {0, 0}, Box, true, Body::None);
    GameObject* ball = object2d("ball", {3, 0}, Circle, false, Body::Kinematic);
    step();
    EXPECT_TRUE(take().empty());

    ball->transform().setPosition({0.9f, 0, 0});  // Box half width 0.5 + radius 0.5.
    step();
    EXPECT_EQ(take(), (Journal{"zone enter ball", "ball enter zone"}));
    step(2);
    EXPECT_EQ(take(), (Journal{"zone stay ball", "ball stay zone", "zone stay ball", "ball stay zone"}));

    ball->transform().setPosition({1.2f, 0, 0});
    step();
    EXPECT_EQ(take(), (Journal{"zone exit ball", "ball exit zone"}));
    step();
    EXPECT_TRUE(take().empty());
}

TEST_F(Physics2DTest, PairReportsOnlyWithATriggerAndARigidBody) {
    const Journal expected =
        BuildPairRuleCases([this](const std::string& name, float x, bool trigger, Body::Kind body) {
            object2d(name, {x, 0}, Circle, trigger, body);
        });
    step();
    EXPECT_EQ(take(), expected);
}

TEST_F(Physics2DTest, EventsFollowTheOrderCollidersWereEnabled) {
    object2d("hub", {0, 0}, Circle, true, Body::Kinematic);
    const glm::vec2 places[] = {{0.9f, 0}, {-0.4f, 0.3f}, {0, -0.8f}};
    for (int i = 0; i < 3; ++i) object2d("s" + std::to_string(i), places[i], Circle, true, Body::None);
    step();
    EXPECT_EQ(take(), (Journal{"hub enter s0", "s0 enter hub", "hub enter s1", "s1 enter hub", "hub enter s2",
                               "s2 enter hub"}));
}

TEST_F(Physics2DTest, LayerMatrixFiltersPairs) {
    constexpr int kGhosts = 9;
    physics2d.setLayerCollision(kGhosts, 0, false);
    EXPECT_TRUE(physics.layerCollision(kGhosts, 0)) << "the 2D matrix is kept apart from the 3D one";
    object2d("wall", {0, 0}, Box, true, Body::None);
    GameObject* ghost = object2d("ghost", {0.2f, 0}, Circle, false, Body::Kinematic, kGhosts);
    step();
    EXPECT_TRUE(take().empty());

    ghost->setLayer(0);
    step();
    EXPECT_EQ(take(), (Journal{"wall enter ghost", "ghost enter wall"}));
    physics2d.setLayerCollision(0, 0, false);
    step();
    EXPECT_EQ(take(), (Journal{"wall exit ghost", "ghost exit wall"}));
}

TEST_F(Physics2DTest, ColliderThatGoesAwayForgetsItsContactsWithoutExit) {
    object2d("zone", {0, 0}, Box, true, Body::None);
    GameObject* ball = object2d("ball", {0.3f, 0}, Circle, false, Body::Kinematic);
    auto* collider = ball->GetComponent<engine::CircleCollider2D>();
    step();
    ASSERT_EQ(take(), (Journal{"zone enter ball", "ball enter zone"}));

    collider->setEnabled(false);
    step(2);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(physics2d.contactCount(), 0u);
    collider->setEnabled(true);
    step();
    EXPECT_EQ(take(), (Journal{"zone enter ball", "ball enter zone"}));

    world.Destroy(ball);
    step();  // Destruction waits for the end of this frame.
    EXPECT_EQ(take(), (Journal{"zone stay ball", "ball stay zone"}));
    step();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(physics2d.colliderCount(), 1u);
}

TEST_F(Physics2DTest, BodiesFallUnderTheScaledGravityAndKinematicOnesStay) {
    engine::Physics2D::setGravity({0, -10});
    EXPECT_EQ(engine::Physics2D::gravity(), glm::vec2(0, -10));
    GameObject* falling = world.CreateGameObject("falling");
    falling->transform().setPosition({0, 5, 3});
    auto* rb = falling->AddComponent<engine::Rigidbody2D>();
    rb->gravityScale = 0.5f;
    rb->setVelocity({2, 0});
    GameObject* held = world.CreateGameObject("held");
    held->AddComponent<engine::Rigidbody2D>()->isKinematic = true;

    const int n = 25;
    step(n);
    const float dt = 0.02f;
    // The exact parabola under g = -5 (moving by the new velocity each step would put it
    // 0.025 lower).
    const float t = dt * n;
    const float y = 5.f - 2.5f * t * t;
    EXPECT_NEAR(falling->transform().position().x, 2.f * dt * n, 1e-4f);
    EXPECT_NEAR(falling->transform().position().y, y, 1e-4f);
    EXPECT_EQ(falling->transform().position().z, 3.f) << "z stays where it was";
    EXPECT_NEAR(rb->velocity().y, -5.f * dt * n, 1e-4f);
    EXPECT_EQ(held->transform().position(), glm::vec3(0));
}

TEST_F(Physics2DTest, FallingBodyEntersATriggerBelowIt) {
    engine::Physics2D::setGravity({0, -20});
    GameObject* ball = object2d("ball", {0, 3}, Circle, false, Body::Dynamic);
    ball->GetComponent<engine::Rigidbody2D>()->gravityScale = 1.f;
    object2d("floor", {0, 0}, Box, true, Body::None);
    // y = 3 - 10 (n dt)² first falls below 1 (touching) at step 23.
    step(22);
    EXPECT_TRUE(take().empty());
    step();
    EXPECT_EQ(take(), (Journal{"ball enter floor", "floor enter ball"}));
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// 3D and 2D bodies are moved by one integrator: the same launch under the same gravity and drag
// gives the same x and y, bit for bit, step after step. The 2D engine's limit of 2 units a step
// still holds for 2D bodies only.
TEST_F(Physics2DTest, A2DBodyMovesExactlyAsA3DBodyInItsPlane) {
    engine::Physics::setGravity({0, -9.5f, 0});
    engine::Physics2D::setGravity({0, -9.5f});
    GameObject* flat = world.CreateGameObject("flat");
    flat->transform().setPosition({1, 2, 0});
    auto* body2d = flat->AddComponent<engine::Rigidbody2D>();
    body2d->drag = 0.3f;
    body2d->setVelocity({3, 7});
    GameObject* solid = world.CreateGameObject("solid");
    solid->transform().setPosition({1, 2, 0});
    auto* body3d = solid->AddComponent<engine::Rigidbody>();
    body3d->drag = 0.3f;
    body3d->setVelocity({3, 7, 0});
    for (int i = 0; i < 60; ++i) {
        step();
        ASSERT_EQ(flat->transform().position(), solid->transform().position()) << "step " << i;
        ASSERT_EQ(glm::vec3(body2d->velocity(), 0.f), body3d->velocity()) << "step " << i;
    }

    GameObject* fast = world.CreateGameObject("fast");
    auto* fastBody = fast->AddComponent<engine::Rigidbody2D>();
    fastBody->gravityScale = 0.f;
    fastBody->setVelocity({500, 0});
    step();
    EXPECT_FLOAT_EQ(fast->transform().position().x, 2.f);
}

}  // namespace
}  // namespace physics_test
