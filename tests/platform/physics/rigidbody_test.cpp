// Rigid-body motion: gravity, launch velocity, kinematic switch, drag and teleports.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Rigidbody;

constexpr float kDt = 0.02f;

class BodyTest : public PhysicsTest {
protected:
    Rigidbody* body(glm::vec3 position, glm::vec3 velocity) {
        GameObject* o = world.CreateGameObject("ball");
        o->transform().setPosition(position);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->setVelocity(velocity);
        return rb;
    }
};

TEST_F(BodyTest, LaunchedBodyFollowsTheParabolaOfTheWorldGravity) {
    const glm::vec3 g(0, -18, 0);
    engine::Physics::setGravity(g);
    EXPECT_EQ(engine::Physics::gravity(), g);
    const glm::vec3 p0(1, 2, 3);
    const glm::vec3 v0(2, 9, -1);
    Rigidbody* ball = body(p0, v0);

    // Every step lands on the closed form: a stepping scheme that moves by the new velocity
    // (semi-implicit Euler) would be g dt t / 2 below it, 0.09 after the 50 steps here.
    int done = 0;
    for (int n : {1, 10, 50}) {
        step(n - done);
        done = n;
        const float t = n * kDt;
        const glm::vec3 closed = p0 + v0 * t + 0.5f * g * t * t;
        EXPECT_NEAR(glm::distance(ball->transform().position(), closed), 0.f, 1e-4f) << "step " << n;
        EXPECT_NEAR(glm::distance(ball->velocity(), v0 + g * t), 0.f, 1e-4f) << "step " << n;
    }

    // Gravity changed in flight (a throw sets it) bends the path from there on, still exactly.
    const glm::vec3 p1 = ball->transform().position();
    const glm::vec3 v1 = ball->velocity();
    const glm::vec3 g2(0, -9.8f, 0);
    engine::Physics::setGravity(g2);
    step(25);
    const float t = 25 * kDt;
    EXPECT_NEAR(glm::distance(ball->transform().position(), p1 + v1 * t + 0.5f * g2 * t * t), 0.f, 1e-4f);
}

TEST_F(BodyTest, SwitchesAndDragShapeTheMotion) {
    engine::Physics::setGravity({0, -10, 0});
    struct Case {
        const char* name;
        bool useGravity;
        bool isKinematic;
        float drag;
        glm::vec3 after10;  // Position after 10 steps from the origin with velocity (1, 0, 0).
    };
    const float keep = 1.f / (1.f + 2.f * kDt);  // Velocity kept per step with drag 2.
    float dragged = 0.f;
    for (int i = 1; i <= 10; ++i) dragged += std::pow(keep, static_cast<float>(i)) * kDt;
    const Case cases[] = {
        {"gravity off: a straight line", false, false, 0.f, {10 * kDt, 0, 0}},
        {"kinematic: velocity and gravity do not move it", true, true, 0.f, {0, 0, 0}},
        {"drag slows it step by step", false, false, 2.f, {dragged, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody* rb = body({0, 0, 0}, {1, 0, 0});
        rb->useGravity = c.useGravity;
        rb->isKinematic = c.isKinematic;
        rb->drag = c.drag;
        step(10);
        EXPECT_NEAR(glm::distance(rb->transform().position(), c.after10), 0.f, 1e-4f);
        world.Destroy(&rb->gameObject());
    }
}

TEST_F(BodyTest, KinematicBodyStartsFallingFromItsVelocityWhenReleased) {
    engine::Physics::setGravity({0, -10, 0});
    Rigidbody* rb = body({0, 0, 0}, {0, 0, 0});
    rb->isKinematic = true;
    rb->setVelocity({0, 5, 0});
    step(3);
    EXPECT_EQ(rb->transform().position(), glm::vec3(0));
    EXPECT_EQ(rb->velocity(), glm::vec3(0, 5, 0));

    rb->isKinematic = false;
    step();
    EXPECT_NEAR(rb->transform().position().y, 5.f * kDt - 5.f * kDt * kDt, 1e-5f);
    rb->isKinematic = true;
    step();
    const glm::vec3 held = rb->transform().position();
    step(2);
    EXPECT_EQ(rb->transform().position(), held);
    EXPECT_NEAR(rb->velocity().y, 5.f - 10.f * kDt, 1e-5f);  // Kept for the next release.
}

TEST_F(BodyTest, MovingTheTransformKeepsTheVelocity) {
    engine::Physics::setGravity({0, 0, 0});
    Rigidbody* rb = body({0, 0, 0}, {3, 0, 0});
    step(5);
    rb->transform().setPosition({0, 10, 0});
    step();
    EXPECT_NEAR(glm::distance(rb->transform().position(), glm::vec3(3 * kDt, 10, 0)), 0.f, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 3.f, 1e-5f);
}

TEST_F(BodyTest, FallingBodyCarriesItsChildColliderIntoATrigger) {
    engine::Physics::setGravity({0, -20, 0});
    Rigidbody* rb = body({0, 3, 0}, {0, 0, 0});
    rb->gameObject().AddComponent<TriggerLog>()->journal = &journal;
    GameObject* part = world.CreateGameObject("part", &rb->transform());
    part->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    part->AddComponent<TriggerLog>()->journal = &journal;
    sphere("zone", {0, 0, 0}, 1.f, true, Body::None);

    // y = 3 - 20 * dt² * n(n+1)/2 reaches 1.25 (touching) at step 21.
    step(20);
    EXPECT_TRUE(take().empty());
    step();
    EXPECT_EQ(take(), (Journal{"part enter zone", "ball enter zone", "zone enter part"}));
}

TEST_F(BodyTest, NonFiniteValuesAreRefused) {
    Rigidbody* rb = body({0, 0, 0}, {1, 2, 3});
    const float inf = std::numeric_limits<float>::infinity();
    rb->setVelocity({inf, 0, 0});
    engine::Physics::setGravity({0, std::nanf(""), 0});
    EXPECT_EQ(rb->velocity(), glm::vec3(1, 2, 3));
    EXPECT_EQ(engine::Physics::gravity(), glm::vec3(0, -9.81f, 0));
    EXPECT_TRUE(log.contains("Rigidbody on \"ball\": velocity must be finite", engine::LogLevel::Error));
    EXPECT_TRUE(log.contains("gravity must be finite", engine::LogLevel::Error));
}

}  // namespace
}  // namespace physics_test
