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

// The matrix is kept between reads; each change above a transform that has been read must reach it,
// so each case reads the leaf first, changes something and compares the leaf with a point carried
// through the parent chain by hand.
TEST_F(TransformTest, KeptWorldMatrixFollowsEveryChangeAboveIt) {
    struct Case {
        const char* change;
        void (*apply)(Transform& top, Transform& middle, Transform& leaf, Transform& other);
    };
    const Case cases[] = {
        {"top moves",
         [](Transform& top, Transform&, Transform&, Transform&) {
             top.setPosition({3, 1, 0});
         }},
        {"top turns",
         [](Transform& top, Transform&, Transform&, Transform&) { top.setRotation(math::Euler(0, 90, 0)); }},
        {"middle scales",
         [](Transform&, Transform& middle, Transform&, Transform&) {
             middle.setLocalScale({2, 1, 3});
         }},
        {"leaf moves",
         [](Transform&, Transform&, Transform& leaf, Transform&) {
             leaf.Translate({0, 0, 4});
         }},
        {"middle moves under another parent, local values kept",
         [](Transform&, Transform& middle, Transform&, Transform& other) {
             middle.SetParent(&other, false);
         }},
        {"middle leaves its parent, local values kept",
         [](Transform&, Transform& middle, Transform&, Transform&) { middle.SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Transform& top = make("top");
        top.setPosition({0, 0, 5});
        Transform& middle = make("middle", &top);
        middle.setLocalPosition({1, 0, 0});
        middle.setLocalRotation(math::Euler(0, 0, 30));
        Transform& leaf = make("leaf", &middle);
        leaf.setLocalPosition({0, 2, 0});
        Transform& other = make("other");
        other.setPosition({-7, 0, 0});
        other.setRotation(math::Euler(45, 0, 0));

        (void)leaf.localToWorldMatrix();
        c.apply(top, middle, leaf, other);
        const glm::vec3 point{0.5f, -1, 2};
        expectNear(glm::vec3(leaf.localToWorldMatrix() * glm::vec4(point, 1.f)), leaf.TransformPoint(point));
        expectNear(glm::vec3(middle.localToWorldMatrix() * glm::vec4(point, 1.f)),
                   middle.TransformPoint(point));
    }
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
