#include <glm/gtc/epsilon.hpp>

#include "platform/core/math.h"
#include "support/world_fixture.h"

using namespace engine;

namespace {

void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

class TransformTest : public testing_support::WorldTest {
protected:
    Transform& make(const char* name, Transform* parent = nullptr) {
        return world.CreateGameObject(name, parent)->transform();
    }
};

TEST_F(TransformTest, ChildWorldPoseComposesParentRotationScaleAndPosition) {
    Transform& parent = make("parent");
    parent.setPosition({10, 0, 0});
    parent.setRotation(math::Euler(0, 90, 0));  // forward becomes +X
    parent.setLocalScale({2, 2, 2});
    Transform& child = make("child", &parent);
    child.setLocalPosition({0, 0, 1});
    expectNear(child.position(), {12, 0, 0});
    expectNear(child.forward(), {1, 0, 0});
    expectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
}

TEST_F(TransformTest, ReparentingKeepsOrDropsTheWorldPose) {
    Transform& a = make("a");
    a.setPosition({5, 0, 0});
    Transform& b = make("b");
    b.setPosition({0, 0, 3});

    b.SetParent(&a, /*worldPositionStays=*/true);
    expectNear(b.position(), {0, 0, 3});
    expectNear(b.localPosition(), {-5, 0, 3});

    Transform& c = make("c");
    c.setPosition({0, 0, 3});
    c.SetParent(&a, /*worldPositionStays=*/false);
    expectNear(c.localPosition(), {0, 0, 3});
    expectNear(c.position(), {5, 0, 3});
    EXPECT_EQ(a.childCount(), 2);
    EXPECT_EQ(a.GetChild(0), &b);
    EXPECT_EQ(a.GetChild(1), &c);
    EXPECT_EQ(a.GetChild(2), nullptr);

    c.SetParent(nullptr);
    EXPECT_EQ(a.childCount(), 1);
    expectNear(c.position(), {5, 0, 3});
}

TEST_F(TransformTest, TranslateMovesAlongOwnAxesByDefault) {
    Transform& t = make("t");
    t.setRotation(math::Euler(0, 90, 0));
    t.Translate({0, 0, 2});
    expectNear(t.position(), {2, 0, 0});
    t.Translate({0, 0, 2}, Space::World);
    expectNear(t.position(), {2, 0, 2});
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    Transform& t = make("t");
    t.setPosition({1, 0, 1});
    t.LookAt(glm::vec3{1, 0, -4});
    expectNear(t.forward(), {0, 0, -1});
    expectNear(t.eulerAngles(), {0, 180, 0});
}

TEST_F(TransformTest, FindWalksAChildPath) {
    Transform& root = make("root");
    Transform& body = make("Body", &root);
    Transform& hat = make("Hat", &body);
    EXPECT_EQ(root.Find("Body/Hat"), &hat);
    EXPECT_EQ(root.Find("Hat"), nullptr);
}

TEST_F(TransformTest, ParentingUnderAnInactiveObjectDisablesTheChild) {
    GameObject* hidden = world.CreateGameObject("hidden");
    hidden->SetActive(false);
    GameObject* child = world.CreateGameObject("child");
    struct Flag : Script {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    auto* f = child->AddComponent<Flag>();
    child->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(f->disables, 1);
    hidden->SetActive(true);
    EXPECT_EQ(f->enables, 2);
}

}  // namespace
