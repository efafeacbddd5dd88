// Dense crowds of trigger spheres: the pairs the physics world reports are exactly the pairs that
// overlap, checked against a test of every pair, as the crowds pack, move, mix sizes and leave
// the usual range; a sphere that grows past the crowd sizes keeps its contacts; rays see where a
// crowd member stands now.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Physics;

constexpr int kCrowdA = 8, kCrowdB = 18, kMob = 20;

struct Member {
    GameObject* object;
    int layer;
    float radius;
};

class CrowdPairsTest : public PhysicsTest {
protected:
    void SetUp() override {
        physics.setLayerCollision(kCrowdA, kCrowdA, false);
        physics.setLayerCollision(kCrowdB, kCrowdB, false);
        // The mob meets itself and neither crowd.
        physics.setLayerCollision(kMob, kCrowdA, false);
        physics.setLayerCollision(kMob, kCrowdB, false);
    }

    // A repeatable number in [0, 1).
    float next() {
        seed_ = seed_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>(seed_ >> 40) / static_cast<float>(1u << 24);
    }

    void add(int layer, glm::vec3 position, float radius) {
        const std::string name = std::to_string(layer) + "/" + std::to_string(members_.size());
        members_.push_back({sphere(name, position, radius, true, Body::Kinematic, layer), layer, radius});
    }

    static bool Meet(int a, int b) {
        if (a == kMob || b == kMob) return a == b;
        return a != b;
    }

    // "x enter y" and "x stay y" lines for every pair that overlaps now, both ways round, sorted.
    Journal expectedTouching() const {
        Journal lines;
        for (size_t i = 0; i < members_.size(); ++i)
            for (size_t j = 0; j < members_.size(); ++j) {
                const Member &a = members_[i], &b = members_[j];
                if (i == j || !Meet(a.layer, b.layer)) continue;
                const glm::vec3 d = a.object->transform().position() - b.object->transform().position();
                const float reach = a.radius + b.radius;
                if (glm::dot(d, d) < reach * reach)
                    lines.push_back(a.object->name() + " " + b.object->name());
            }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // The pairs touching after this step (enter or stay lines), as "x y", sorted.
    Journal touching() {
        Journal lines;
        for (const std::string& line : take()) {
            const size_t first = line.find(' '), second = line.find(' ', first + 1);
            const std::string what = line.substr(first + 1, second - first - 1);
            if (what != "exit") lines.push_back(line.substr(0, first) + " " + line.substr(second + 1));
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    std::vector<Member> members_;
    uint64_t seed_ = 7;
};

TEST_F(CrowdPairsTest, ReportedPairsAreExactlyTheOverlappingOnes) {
    struct Case {
        const char* name;
        float spread;    // Side of the square the members stand in.
        float centreX;   // Of that square.
        float bigShare;  // Share of members whose radius is above any crowd member's.
    };
    const Case cases[] = {
        {"a crowd running into another", 12, 0, 0},
        {"crowds packed ten to a member's width", 1.5f, 0, 0},
        {"mixed sizes, some larger than a metre", 10, 0, 0.1f},
        {"far from the origin", 6, 2.0e5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int layer : {kCrowdA, kCrowdB, kMob})
            for (int i = 0; i < 120; ++i) {
                const float big = next() < c.bigShare ? 1.f + 2.f * next() : 0.f;
                add(layer,
                    {c.centreX + (next() - 0.5f) * c.spread, 0.05f * next(), (next() - 0.5f) * c.spread},
                    big > 0 ? big : 0.15f + 0.2f * next());
            }
        step();
        EXPECT_EQ(touching(), expectedTouching()) << "as placed";

        // Everyone moves a different way; some jump far.
        for (Member& m : members_) {
            const glm::vec3 p = m.object->transform().position();
            const float jump = next() < 0.05f ? 50.f : 1.f;
            m.object->transform().setPosition(p + glm::vec3(next() - 0.5f, 0, next() - 0.5f) * jump);
        }
        step();
        EXPECT_EQ(touching(), expectedTouching()) << "after moving";

        for (Member& m : members_) world.Destroy(m.object);
        members_.clear();
        step();
        take();
    }
}

TEST_F(CrowdPairsTest, ASphereThatGrowsPastTheCrowdSizesKeepsItsContacts) {
    GameObject* grower = sphere("grower", {0, 0, 0}, 0.25f, true, Body::Kinematic, kCrowdA);
    sphere("near", {0.4f, 0, 0}, 0.25f, true, Body::Kinematic, kCrowdB);
    sphere("far", {2.4f, 0, 0}, 0.25f, true, Body::Kinematic, kCrowdB);
    const auto sorted = [](Journal lines) {
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    step();
    EXPECT_EQ(sorted(take()), (Journal{"grower enter near", "near enter grower"}));
    grower->GetComponent<engine::SphereCollider>()->radius = 2.5f;
    step();
    EXPECT_EQ(sorted(take()),
              (Journal{"far enter grower", "grower enter far", "grower stay near", "near stay grower"}));
    grower->GetComponent<engine::SphereCollider>()->radius = 0.25f;
    step();
    EXPECT_EQ(sorted(take()),
              (Journal{"far exit grower", "grower exit far", "grower stay near", "near stay grower"}));
}

TEST_F(CrowdPairsTest, ARaySeesACrowdMemberWhereItStandsNow) {
    sphere("foe", {0, 0, 0}, 0.25f, true, Body::Kinematic, kCrowdB);
    GameObject* runner = sphere("runner", {10, 0, 0}, 0.25f, true, Body::Kinematic, kCrowdA);
    for (int i = 1; i <= 20; ++i) {
        runner->transform().setPosition({10, 0, 0.5f * i});
        step();
    }
    engine::RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast({10, 5, 0}, {10, -5, 0}, 1 << kCrowdA, hit)) << "where it started";
    ASSERT_TRUE(Physics::Linecast({10, 5, 10}, {10, -5, 10}, 1 << kCrowdA, hit));
    EXPECT_EQ(hit.gameObject(), runner);
    EXPECT_NEAR(hit.point.y, 0.25f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
