// The steering helpers: turning toward targets, points and rotations at step x speed, spinning
// one axis with the C remainder, and placing a bar's end marker.
#include "camera/utility_steering.h"

#include "camera_fixture.h"
#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace {

using camera_test::CameraTest;
using engine::math::Euler;
using Utility::Axis;

constexpr float kDt = 0.02f;  // every case steps one frame of this length

// Degrees between the two rotations.
float Off(const engine::Transform& t, glm::vec3 expectedEuler) {
    // Compares rotations and not Euler triples, because different triples can name the same
    // rotation: a yaw of -1 and one of 359 are zero degrees apart.
    return engine::math::Angle(t.rotation(), Euler(expectedEuler));
}

class SteeringTest : public CameraTest {
protected:
    // Makes a new object on each call, so a case never starts from the rotation an earlier case
    // left behind.
    engine::Transform& Object(const char* name, glm::vec3 at, glm::vec3 euler = {}) {
        engine::Transform& t = world.CreateGameObject(name)->transform();
        t.setPosition(at);
        t.setEulerAngles(euler);
        return t;
    }
};

TEST_F(SteeringTest, LookAtTargetTurnsOnTheFlattenedDirectionWithItsOffset) {
    struct Case {
        const char* what;
        glm::vec3 target;
        glm::vec3 offset;
        float speed;
        Axis axis;
        glm::vec3 expected;
    };
    // Flattening sets one component of the direction to zero before the turn. With Y flattened,
    // (10, 5, 0) becomes (10, 0, 0), a yaw of 90; with X flattened, (5, 0, -10) becomes (0, 0,
    // -10), a yaw of 180. A target straight above is left with a zero direction, so the rotation
    // holds. The 1e-6 distance has squared length 1e-12, under the limit, and holds as well.
    const Case cases[] = {
        {"lands on the goal when step x speed >= 1", {10, 5, 0}, {}, 50, Axis::Y, {0, 90, 0}},
        {"offset applied in the looking frame", {10, 5, 0}, {10, 0, 0}, 50, Axis::Y, {10, 90, 0}},
        {"half way at step x speed 0.5", {10, 5, 0}, {}, 25, Axis::Y, {0, 45, 0}},
        {"speed 0 does not turn", {10, 5, 0}, {}, 0, Axis::Y, {0, 0, 0}},
        {"straight above with Y flattened", {0, 10, 0}, {}, 50, Axis::Y, {0, 0, 0}},
        {"almost on top: squared length below 1e-10", {1e-6f, 0, 0}, {}, 50, Axis::Y, {0, 0, 0}},
        {"X flattened", {5, 0, -10}, {}, 50, Axis::X, {0, 180, 0}},
        {"an unknown axis flattens nothing", {10, 0, 10}, {}, 50, static_cast<Axis>(7), {0, 45, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Transform& trans = Object("Trans", {});
        engine::Transform& target = Object("Target", c.target);
        InFrame(kDt, [&] { Utility::LookAt(trans, target, c.offset, c.speed, c.axis); });
        EXPECT_LT(Off(trans, c.expected), 0.01f);
    }
}

TEST_F(SteeringTest, LookAtPointAndRotation) {
    struct Case {
        const char* what;
        glm::vec3 point;
        Axis axis;
        glm::vec3 expected;
    };
    // With Z flattened, (10, 0, 10) leaves (10, 0, 0) and a yaw of 90 instead of the diagonal 45.
    // A zero direction has no heading to turn to, so the object has to keep what it had.
    const Case cases[] = {
        {"Z flattened", {10, 0, 10}, Axis::Z, {0, 90, 0}},
        {"Y flattened", {10, 10, 0}, Axis::Y, {0, 90, 0}},
        {"a very short direction still turns", {1e-4f, 0, 0}, Axis::Y, {0, 90, 0}},
        {"a zero direction holds the rotation", {0, 0, 0}, Axis::Y, {0, 30, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at yaw 30 and not 0, so that holding the rotation can be told apart from
        // resetting it.
        engine::Transform& trans = Object("Trans", {}, {0, 30, 0});
        InFrame(kDt, [&] { Utility::LookAt(trans, c.point, 50.f, c.axis); });
        EXPECT_LT(Off(trans, c.expected), 0.01f);
    }

    engine::Transform& trans = Object("Trans", {});
    // This overload takes a finished rotation, so there is nothing to flatten; half of the way
    // from 0 to 90 is 45.
    InFrame(kDt, [&] { Utility::LookAt(trans, Euler({0, 90, 0}), 25.f); });
    EXPECT_LT(Off(trans, {0, 45, 0}), 0.01f);
}

TEST_F(SteeringTest, FollowRotationTurnsTowardTheTargetRotationTimesTheOffset) {
    struct Case {
        glm::vec3 offset;
        float speed;
        glm::vec3 expected;
    };
    // The goal is the target's yaw of 30 followed by the offset in the target's own frame. A yaw
    // offset of 60 adds up to 90, and a pitch offset of 20 gives (20, 30, 0), which would differ
    // if the two rotations were multiplied the other way round. Speed 25 ends half way to 90.
    for (const Case c : {Case{{0, 60, 0}, 50, {0, 90, 0}}, Case{{20, 0, 0}, 50, {20, 30, 0}},
                         Case{{0, 60, 0}, 25, {0, 45, 0}}, Case{{0, 60, 0}, 0, {0, 0, 0}}}) {
        SCOPED_TRACE(c.speed);
        engine::Transform& trans = Object("Trans", {});
        // The position is off the origin to show that only the target's rotation counts.
        engine::Transform& target = Object("Target", {3, 4, 5}, {0, 30, 0});
        InFrame(kDt, [&] { Utility::FollowRotation(trans, target, c.offset, c.speed); });
        EXPECT_LT(Off(trans, c.expected), 0.01f);
    }
}

TEST_F(SteeringTest, ObjectRotatorSpinsOneAxisAndKeepsTheOthers) {
    struct Case {
        const char* what;
        glm::vec3 start;
        float speed;
        Axis axis;
        glm::vec3 expected;
    };
    // The spun angle grows by speed x step: yaw 20 + 50 x 0.02 = 21, pitch 10 + 100 x 0.02 = 12,
    // roll 30 + 2 = 32. The C remainder keeps the sign of its left side, so -1 stays -1 and is not
    // wrapped to 359.
    const Case cases[] = {
        {"yaw", {10, 20, 30}, 50, Axis::Y, {10, 21, 30}},
        {"pitch", {10, 20, 30}, 100, Axis::X, {12, 20, 30}},
        {"roll", {10, 20, 30}, 100, Axis::Z, {10, 20, 32}},
        {"negative speed near 0 gives -1, the same turn as 359", {0, 0, 0}, -50, Axis::Y, {0, -1, 0}},
        {"an unknown axis does nothing", {10, 20, 30}, 100, static_cast<Axis>(3), {10, 20, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Transform& trans = Object("Trans", {}, c.start);
        InFrame(kDt, [&] { Utility::ObjectRotator(trans, c.speed, c.axis); });
        EXPECT_LT(Off(trans, c.expected), 0.01f);
    }
}

TEST_F(SteeringTest, ObjectRotatorWithOffsetTakesTheOtherAnglesFromTheOffset) {
    struct Case {
        const char* what;
        glm::vec3 start;
        Axis axis;
        glm::vec3 offset;
        glm::vec3 expected;
    };
    // Each spin adds 100 x 0.02 = 2. X gives 30 + 2 + 5 = 37 and Y gives 0 + 2 + 10 = 12, but Z
    // gives 30 + 2 = 32, without the offset's 40. The two angles that are not spun are replaced by
    // the offset's, not added to it.
    const Case cases[] = {
        {"X adds the offset's pitch", {30, 0, 0}, Axis::X, {5, 10, 15}, {37, 10, 15}},
        {"Y adds the offset's yaw", {0, 0, 0}, Axis::Y, {20, 10, 5}, {20, 12, 5}},
        {"Z does not add the offset's roll", {0, 0, 30}, Axis::Z, {5, 10, 40}, {5, 10, 32}},
        {"an unknown axis does nothing", {0, 0, 30}, static_cast<Axis>(-1), {5, 10, 40}, {0, 0, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Transform& trans = Object("Trans", {}, c.start);
        InFrame(kDt, [&] { Utility::ObjectRotator(trans, 100.f, c.axis, c.offset); });
        EXPECT_LT(Off(trans, c.expected), 0.01f);
    }

    // The spun yaw is read back each call, so the offset's 10 degrees add up call after call.
    engine::Transform& trans = Object("Trans", {});
    InFrame(kDt, [&] { Utility::ObjectRotator(trans, 50.f, Axis::Y, {0, 10, 0}); });
    InFrame(kDt, [&] { Utility::ObjectRotator(trans, 50.f, Axis::Y, {0, 10, 0}); });
    // The first call gives 0 + 1 + 10 = 11 and the second 11 + 1 + 10 = 22.
    EXPECT_LT(Off(trans, {0, 22, 0}), 0.01f);
}

TEST_F(SteeringTest, FollowAnchoredPositionPlacesTheMarkerAtTheFilledEnd) {
    struct Case {
        float fillAmount;
        Axis axis;
        glm::vec3 expected;
    };
    // The marker goes to size x fill - offset along the chosen axis: 200 x 0.25 - 5 = 45 on X and
    // 40 x 0.5 - 5 = 15 on Y. An empty bar gives -5, so the result is not clamped at zero. Z moves
    // nothing.
    for (const Case c : {Case{0.25f, Axis::X, {45, 3, 0}}, Case{0.f, Axis::X, {-5, 3, 0}},
                         Case{0.5f, Axis::Y, {7, 15, 0}}, Case{0.5f, Axis::Z, {7, 3, 2}}}) {
        SCOPED_TRACE(c.fillAmount);
        auto* bar = world.CreateGameObject("Fill")->AddComponent<engine::RectTransform>();
        bar->sizeDelta = {200, 40};
        auto* edge = world.CreateGameObject("Edge")->AddComponent<engine::RectTransform>();
        // All three components are nonzero and different, so a change to an axis that should be
        // left alone shows up.
        edge->setLocalPosition({7, 3, 2});
        // Called outside a frame, unlike the turning helpers: the marker is placed at once and no
        // time step enters the result.
        Utility::FollowAnchoredPosition(*edge, c.fillAmount, *bar, 5.f, c.axis);
        const glm::vec3 at = edge->localPosition();
        EXPECT_NEAR(at.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(at.z, c.expected.z, 1e-4f);
    }
}

}  // namespace
