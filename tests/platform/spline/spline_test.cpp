#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/spline/spline_follower.h"
#include "platform/spline/spline_path.h"
#include "support/world_fixture.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 64.f;

class SplineTest : public testing_support::WorldTest {
protected:
    SplinePath* makePath(std::vector<glm::vec3> points, glm::vec3 at = {}) {
        GameObject* o = world.CreateGameObject("path");
        o->transform().setPosition(at);
        auto* path = o->AddComponent<SplinePath>();
        path->points = std::move(points);
        return path;
    }
    SplineFollower* makeFollower(SplinePath* path, float speed) {
        auto* f = world.CreateGameObject("leader")->AddComponent<SplineFollower>();
        f->spline = path;
        f->followSpeed = speed;
        return f;
    }
    void addTrigger(SplinePath* path, const std::string& name, float position) {
        SplineTrigger t;
        t.name = name;
        t.position = position;
        t.onCross.AddListener([this, name] { fired.push_back(name); });
        path->triggers.push_back(std::move(t));
    }
    std::vector<std::string> fired;
};

TEST_F(SplineTest, FollowerRunsAlongAStraightPathAtItsSpeedAndStopsAtTheEnd) {
    SplinePath* path = makePath({{0, 0, 0}, {0, 0, 10}}, {5, 0, 0});
    SplineFollower* leader = makeFollower(path, 2.f);
    EXPECT_FLOAT_EQ(path->length(), 10.f);
    step(64, kFrame);
    const Transform& t = leader->transform();
    EXPECT_NEAR(glm::distance(t.position(), glm::vec3(5, 0, 2)), 0.f, 1e-3f);
    EXPECT_NEAR(glm::distance(t.forward(), math::kForward), 0.f, 1e-4f);
    EXPECT_NEAR(leader->GetPercent(), 0.2f, 1e-4f);
    step(64 * 5, kFrame);
    EXPECT_NEAR(glm::distance(t.position(), glm::vec3(5, 0, 10)), 0.f, 1e-4f);
    EXPECT_FLOAT_EQ(leader->GetPercent(), 1.f);
}

TEST_F(SplineTest, FollowerMovesUniformlyAlongACurveThroughEveryPoint) {
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 8}, {6, 0, 10}, {6, 0, 20}, {-3, 0, 24}};
    SplinePath* path = makePath(points);
    SplineFollower* leader = makeFollower(path, 5.f);

    float polyline = 0.f;
    for (size_t i = 1; i < points.size(); ++i) polyline += glm::distance(points[i - 1], points[i]);
    EXPECT_GT(path->length(), polyline);
    EXPECT_LT(path->length(), polyline * 1.1f);

    step(1, kFrame);
    glm::vec3 previous = leader->transform().position();
    std::vector<float> nearest(points.size(), 1e9f);
    while (leader->GetPercent() < 1.f) {
        step(1, kFrame);
        const glm::vec3 p = leader->transform().position();
        if (leader->GetPercent() < 1.f) {
            EXPECT_NEAR(glm::distance(previous, p), 5.f * kFrame, 5.f * kFrame * 0.02f)
                << "at " << leader->GetPercent();
        }
        for (size_t i = 0; i < points.size(); ++i)
            nearest[i] = std::min(nearest[i], glm::distance(points[i], p));
        previous = p;
    }
    for (size_t i = 1; i < points.size(); ++i) EXPECT_LT(nearest[i], 5.f * kFrame) << "passes point " << i;
    EXPECT_NEAR(glm::dot(leader->result.forward, glm::normalize(points[4] - points[3])), 1.f, 0.01f)
        << "leaves the last point straight";
}

TEST_F(SplineTest, TriggersFireOncePerRunInPathOrder) {
    SplinePath* path = makePath({{0, 0, 0}, {0, 0, 10}});
    addTrigger(path, "end", 1.f);
    addTrigger(path, "fifth", 0.2f);
    addTrigger(path, "half", 0.5f);
    addTrigger(path, "half again", 0.5f);
    addTrigger(path, "start", 0.f);
    // 4 units per frame: the first frame passes 0, 0.2 and neither half; the second passes both halves.
    SplineFollower* leader = makeFollower(path, 4.f * 64.f);
    step(1, kFrame);
    EXPECT_EQ(fired, (std::vector<std::string>{"start", "fifth"}));
    step(5, kFrame);
    EXPECT_EQ(fired, (std::vector<std::string>{"start", "fifth", "half", "half again", "end"}));

    leader->Restart();
    EXPECT_EQ(fired.size(), 5u) << "a jump fires nothing";
    step(1, kFrame);
    EXPECT_EQ(fired.size(), 7u) << "a restarted run passes the triggers again";

    fired.clear();
    leader->SetPercent(0.6f);
    step(5, kFrame);
    EXPECT_EQ(fired, std::vector<std::string>{"end"}) << "triggers behind a jump are not passed";
}

TEST_F(SplineTest, ATriggerThatHandsOverToAnotherPathEndsTheOldRun) {
    SplinePath* first = makePath({{0, 0, 0}, {0, 0, 10}});
    SplinePath* second = makePath({{100, 0, 0}, {100, 0, 10}});
    SplineFollower* leader = makeFollower(first, 64.f * 8.f);  // 8 units per frame.
    SplineTrigger handOver;
    handOver.position = 0.3f;
    handOver.onCross.AddListener([&] {
        fired.push_back("hand over");
        leader->spline = second;
    });
    first->triggers.push_back(handOver);
    addTrigger(first, "old run", 0.6f);
    addTrigger(second, "new run", 0.f);
    leader->startPercent = 0.f;

    step(1, kFrame);
    EXPECT_EQ(fired, std::vector<std::string>{"hand over"});
    step(1, kFrame);
    EXPECT_EQ(fired, (std::vector<std::string>{"hand over", "new run"}));
    EXPECT_NEAR(glm::distance(leader->transform().position(), glm::vec3(100, 0, 8)), 0.f, 1e-3f)
        << "the new run starts at the start of its path";
}

TEST_F(SplineTest, FollowOffLeavesTheObjectAloneAndOnContinues) {
    SplinePath* path = makePath({{0, 0, 0}, {0, 0, 10}});
    SplineFollower* leader = makeFollower(path, 64.f);  // 1 unit per frame.
    leader->follow = false;
    leader->transform().setPosition({3, 3, 3});
    step(3, kFrame);
    EXPECT_EQ(leader->transform().position(), glm::vec3(3, 3, 3));
    leader->follow = true;
    step(2, kFrame);
    EXPECT_NEAR(leader->transform().position().z, 2.f, 1e-4f);
    leader->follow = false;
    step(2, kFrame);
    leader->follow = true;
    step(1, kFrame);
    EXPECT_NEAR(leader->transform().position().z, 3.f, 1e-4f);
    leader->setEnabled(false);
    step(2, kFrame);
    EXPECT_NEAR(leader->transform().position().z, 3.f, 1e-4f);
}

TEST_F(SplineTest, ThePathFollowsItsObjectAndItsEditedPoints) {
    SplinePath* path = makePath({{0, 0, 0}, {0, 0, 10}});
    EXPECT_NEAR(glm::distance(path->EvaluatePercent(0.5f).position, glm::vec3(0, 0, 5)), 0.f, 1e-4f);
    path->transform().setPosition({0, 2, 0});
    path->transform().setLocalScale(glm::vec3(2.f));
    EXPECT_FLOAT_EQ(path->length(), 20.f);
    EXPECT_NEAR(glm::distance(path->EvaluatePercent(0.5f).position, glm::vec3(0, 2, 10)), 0.f, 1e-4f);
    path->points.push_back({0, 0, 15});
    EXPECT_NEAR(path->length(), 30.f, 1e-3f);
}

TEST_F(SplineTest, PathsWithoutTwoDistinctPointsHaveNoLength) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> points;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {"no points", {}, {1, 1, 1}},
        {"one point", {{0, 0, 4}}, {1, 1, 5}},
        {"one point twice", {{0, 0, 4}, {0, 0, 4}}, {1, 1, 5}},
    };
    for (const Case& c : cases) {
        SplinePath* path = makePath(c.points, {1, 1, 1});
        EXPECT_EQ(path->length(), 0.f) << c.what;
        EXPECT_EQ(path->Evaluate(3.f).position, c.expected) << c.what;
        addTrigger(path, c.what, 0.5f);
        SplineFollower* f = makeFollower(path, 1.f);
        step(1, kFrame);
        EXPECT_EQ(f->transform().position(), c.expected) << c.what;
    }
    EXPECT_EQ(fired.size(), 3u) << "a follower on a point stands on every trigger";
    // Repeated points inside a path are harmless.
    SplinePath* path = makePath({{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 10}});
    EXPECT_NEAR(path->length(), 10.f, 1e-3f);
    EXPECT_NEAR(path->EvaluatePercent(0.25f).position.z, 2.5f, 0.05f);
}

}  // namespace
