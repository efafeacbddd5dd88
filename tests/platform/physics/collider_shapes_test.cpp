// Collider shapes as placed from their fields and their object's pose: what touches and what
// a ray hits.
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"
#include "platform/core/math.h"

namespace physics_test {
namespace {

using engine::GameObject;

struct ShapeCase {
    const char* name;
    std::function<void(GameObject&)> build;  // Adds the collider and sets the object's pose.
    glm::vec3 probe;                         // Centre of a sphere of radius 0.1.
    bool touches;
};

void Box(GameObject& o, glm::vec3 size, glm::vec3 center = {}) {
    auto* c = o.AddComponent<engine::BoxCollider>();
    c->size = size;
    c->center = center;
}

void Capsule(GameObject& o, float radius, float height, int direction) {
    auto* c = o.AddComponent<engine::CapsuleCollider>();
    c->radius = radius;
    c->height = height;
    c->direction = direction;
}

TEST_F(PhysicsTest, ShapesTouchWhereTheirFieldsAndPosePutThem) {
    const ShapeCase cases[] = {
        {"box side",
         [](GameObject& o) {
             Box(o, {2, 1, 1});
         },
         {1.05f, 0, 0},
         true},
        {"beyond the box side",
         [](GameObject& o) {
             Box(o, {2, 1, 1});
         },
         {1.15f, 0, 0},
         false},
        {"box moved by its center",
         [](GameObject& o) {
             Box(o, glm::vec3(1), {0, 2, 0});
         },
         {0, 2.55f, 0},
         true},
        {"box center leaves the origin empty",
         [](GameObject& o) {
             Box(o, glm::vec3(1), {0, 2, 0});
         },
         {0, 0.7f, 0},
         false},
        {"box turned about y",
         [](GameObject& o) {
             Box(o, {4, 1, 1});
             o.transform().setEulerAngles({0, 90, 0});
         },
         {0, 0, 1.95f},
         true},
        {"turned box no longer along x",
         [](GameObject& o) {
             Box(o, {4, 1, 1});
             o.transform().setEulerAngles({0, 90, 0});
         },
         {1.95f, 0, 0},
         false},
        {"sphere scaled by its largest axis",
         [](GameObject& o) {
             o.AddComponent<engine::SphereCollider>();
             o.transform().setLocalScale({1, 3, 1});
         },
         {1.55f, 0, 0},
         true},
        {"beyond the scaled sphere",
         [](GameObject& o) {
             o.AddComponent<engine::SphereCollider>();
             o.transform().setLocalScale({1, 3, 1});
         },
         {1.65f, 0, 0},
         false},
        {"capsule along y: its cap", [](GameObject& o) { Capsule(o, 0.5f, 3, 1); }, {0, 1.55f, 0}, true},
        {"capsule along y: its side", [](GameObject& o) { Capsule(o, 0.5f, 3, 1); }, {0.55f, 1, 0}, true},
        {"capsule along y: off its side",
         [](GameObject& o) { Capsule(o, 0.5f, 3, 1); },
         {0.65f, 0, 0},
         false},
        {"capsule along x", [](GameObject& o) { Capsule(o, 0.5f, 3, 0); }, {1.55f, 0, 0}, true},
        {"capsule along x: not up", [](GameObject& o) { Capsule(o, 0.5f, 3, 0); }, {0, 1.55f, 0}, false},
        {"capsule along z, stretched",
         [](GameObject& o) {
             Capsule(o, 0.5f, 3, 2);
             o.transform().setLocalScale({1, 1, 2});
         },
         {0, 0, 3.05f},
         true},
        {"capsule shorter than its width is a sphere",
         [](GameObject& o) { Capsule(o, 1, 0.5f, 1); },
         {0, 1.05f, 0},
         true},
        {"child of a scaled parent",
         [](GameObject& o) {
             Box(o, glm::vec3(1));
             o.transform().setLocalPosition({1, 0, 0});
         },
         {3.05f, 0, 0},
         true},
    };
    GameObject* parent = world.CreateGameObject("parent");
    parent->transform().setLocalScale(glm::vec3(2));
    float x = 0;
    Journal expected;
    for (const ShapeCase& c : cases) {
        const std::string name = c.name;
        GameObject* o = world.CreateGameObject(name);
        if (name == "child of a scaled parent") o->transform().SetParent(&parent->transform(), false);
        c.build(*o);
        o->AddComponent<engine::Rigidbody>()->isKinematic = true;
        o->AddComponent<TriggerLog>()->journal = &journal;
        o->GetComponent<engine::Collider>()->isTrigger = true;
        // Each case far from the others.
        const glm::vec3 offset(x, 0, 0);
        if (o->transform().parent() != nullptr)
            parent->transform().setPosition(offset);
        else
            o->transform().setPosition(offset);
        sphere(name + " probe", offset + c.probe, 0.1f, true, Body::None);
        if (c.touches) expected.push_back(name + " enter " + name + " probe");
        x += 100;
    }
    step();
    Journal seen;
    for (const std::string& line : take())
        if (line.find(" enter ") != std::string::npos && line.find(" probe enter ") == std::string::npos)
            seen.push_back(line);
    EXPECT_EQ(seen, expected);
}

TEST_F(PhysicsTest, ASmallSphereMovingStepByStepMeetsAShapeTestedByBulletWhereItNowIs) {
    // A capsule goes through Bullet's own shape test, which reads where the sphere's Bullet object
    // stands; a small sphere that only moves places that object only when a test needs it.
    GameObject* pillar = world.CreateGameObject("pillar");
    Capsule(*pillar, 0.5f, 2.f, 1);
    GameObject* probe = sphere("probe", {4, 0, 0}, 0.1f);
    step();
    // Boxes overlapping from x = 0.64 in; the shapes from x = 0.6 in.
    for (const float x : {2.f, 1.f, 0.62f}) {
        probe->transform().setPosition({x, 0, 0});
        step();
        EXPECT_TRUE(take().empty()) << "at x = " << x;
    }
    probe->transform().setPosition({0.55f, 0, 0});
    step();
    EXPECT_EQ(take(), (Journal{"probe enter pillar"}));
    probe->transform().setPosition({0.62f, 0, 0});
    step();
    EXPECT_EQ(take(), (Journal{"probe exit pillar"}));
}

TEST_F(PhysicsTest, ChangedFieldsTakeEffectAtTheNextStep) {
    GameObject* a = sphere("a", {0, 0, 0}, 0.5f);
    sphere("b", {1.5f, 0, 0}, 0.5f, true, Body::None);
    step();
    EXPECT_TRUE(take().empty());
    a->GetComponent<engine::SphereCollider>()->radius = 1.1f;
    step();
    EXPECT_EQ(take(), (Journal{"a enter b", "b enter a"}));
    a->GetComponent<engine::SphereCollider>()->center = {-1, 0, 0};
    step();
    EXPECT_EQ(take(), (Journal{"a exit b", "b exit a"}));
    a->GetComponent<engine::SphereCollider>()->isTrigger = false;
    a->GetComponent<engine::SphereCollider>()->center = {0, 0, 0};
    step();
    EXPECT_EQ(take(), (Journal{"a enter b", "b enter a"}));  // Still a trigger pair: b is one.
}

TEST_F(PhysicsTest, BadCapsuleDirectionIsReportedByObjectAndField) {
    GameObject* o = world.CreateGameObject("pillar");
    o->AddComponent<engine::CapsuleCollider>()->direction = 7;
    step();
    EXPECT_TRUE(log.contains("CapsuleCollider on \"pillar\": direction 7 is not 0 (x), 1 (y) or 2 (z)",
                             engine::LogLevel::Error));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
}

TEST_F(PhysicsTest, RaysMeetEachShapeKindAtItsSurface) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> build;
        glm::vec3 from, to;
        glm::vec3 point, normal;
    };
    const Case cases[] = {
        {"box face",
         [](GameObject& o) {
             Box(o, {2, 2, 2});
         },
         {-5, 0.3f, 0.2f},
         {5, 0.3f, 0.2f},
         {-1, 0.3f, 0.2f},
         {-1, 0, 0}},
        {"turned box",
         [](GameObject& o) {
             Box(o, {2, 2, 2});
             o.transform().setEulerAngles({0, 45, 0});
         },
         {-5, 0, 0},
         {5, 0, 0},
         {-std::sqrt(2.f), 0, 0},
         {-std::sqrt(0.5f), 0, std::sqrt(0.5f)}},
        {"sphere",
         [](GameObject& o) { o.AddComponent<engine::SphereCollider>()->radius = 2; },
         {0, 5, 0},
         {0, -5, 0},
         {0, 2, 0},
         {0, 1, 0}},
        {"capsule side",
         [](GameObject& o) { Capsule(o, 0.5f, 4, 1); },
         {-5, 1, 0},
         {5, 1, 0},
         {-0.5f, 1, 0},
         {-1, 0, 0}},
        {"capsule cap",
         [](GameObject& o) { Capsule(o, 0.5f, 4, 1); },
         {0, 5, 0},
         {0, -5, 0},
         {0, 2, 0},
         {0, 1, 0}},
        {"capsule cap, slanted ray",
         [](GameObject& o) { Capsule(o, 0.5f, 4, 0); },
         {5, 0.3f, 0},
         {-5, 0.3f, 0},
         {1.5f + 0.4f, 0.3f, 0},
         {0.8f, 0.6f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = world.CreateGameObject(c.name);
        c.build(*o);
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Linecast(c.from, c.to, engine::Physics::kAllLayers, hit));
        EXPECT_NEAR(glm::distance(hit.point, c.point), 0.f, 1e-5f);
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.f, 1e-5f);
        EXPECT_NEAR(hit.distance, glm::distance(c.from, c.point), 1e-5f);
        world.Destroy(o);
        step();
    }
}

}  // namespace
}  // namespace physics_test
