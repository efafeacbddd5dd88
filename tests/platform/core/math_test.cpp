// The maths conventions, pinned against values derived by hand from the axis rotation matrices
//   Rx(a) = [1 0 0; 0 ca -sa; 0 sa ca], Ry(b) = [cb 0 sb; 0 1 0; -sb 0 cb], Rz(c) = [cc -sc 0; sc cc 0; 0 0
//   1]
// and Euler(a, b, c) = Ry(b) Rx(a) Rz(c), whose columns (the images of right, up, forward) are
//   right   = (cb cc + sb sa sc, ca sc, -sb cc + cb sa sc)
//   up      = (-cb sc + sb sa cc, ca cc, sb sc + cb sa cc)
//   forward = (sb ca, -sa, cb ca).

#include "platform/core/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace engine::math;

constexpr double kPiD = 3.14159265358979323846;
double Rad(double degrees) {
    return degrees * kPiD / 180.0;
}

const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

std::string Str(glm::vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
std::string Str(const glm::quat& q) {
    return "(x " + std::to_string(q.x) + ", y " + std::to_string(q.y) + ", z " + std::to_string(q.z) +
           ", w " + std::to_string(q.w) + ")";
}

::testing::AssertionResult NearVec(glm::vec3 actual, glm::vec3 expected, float tol = 1e-5f) {
    const glm::vec3 d = glm::abs(actual - expected);
    if (d.x <= tol && d.y <= tol && d.z <= tol && !std::isnan(d.x + d.y + d.z))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Str(actual) << " is not " << Str(expected);
}

// q and -q are the same rotation.
::testing::AssertionResult SameRotation(const glm::quat& actual, const glm::quat& expected,
                                        float tol = 1e-5f) {
    const glm::vec4 a(actual.x, actual.y, actual.z, actual.w);
    const glm::vec4 e(expected.x, expected.y, expected.z, expected.w);
    const glm::vec4 d1 = glm::abs(a - e), d2 = glm::abs(a + e);
    const float m1 = std::max(std::max(d1.x, d1.y), std::max(d1.z, d1.w));
    const float m2 = std::max(std::max(d2.x, d2.y), std::max(d2.z, d2.w));
    if (std::min(m1, m2) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Str(actual) << " is not the rotation " << Str(expected);
}

// Turn about one axis from half-angle cosines and sines, as in any textbook.
glm::quat AxisTurn(double degrees, glm::vec3 axis) {
    const double h = Rad(degrees) / 2.0;
    const glm::vec3 v = axis * float(std::sin(h));
    return glm::quat(float(std::cos(h)), v.x, v.y, v.z);
}

struct Angles {
    float x, y, z;
};

// ---- Euler angles --------------------------------------------------------------------------

TEST(MathEuler, SingleAxisTurnsFollowTheWorldConventions) {
    struct Case {
        Angles e;
        glm::vec3 in, out;
    };
    const Case cases[] = {
        // Yaw: positive turns forward to the right.
        {{0, 90, 0}, kForward, {1, 0, 0}},
        {{0, -90, 0}, kForward, {-1, 0, 0}},
        {{0, 90, 0}, kRight, {0, 0, -1}},
        {{0, 180, 0}, kForward, {0, 0, -1}},
        // Pitch: positive turns forward down.
        {{90, 0, 0}, kForward, {0, -1, 0}},
        {{-90, 0, 0}, kForward, {0, 1, 0}},
        {{90, 0, 0}, kUp, {0, 0, 1}},
        // Roll: positive turns right up.
        {{0, 0, 90}, kRight, {0, 1, 0}},
        {{0, 0, 90}, kUp, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Str(glm::vec3(c.e.x, c.e.y, c.e.z)) + " applied to " + Str(c.in));
        EXPECT_TRUE(NearVec(Rotate(Euler(c.e.x, c.e.y, c.e.z), c.in), c.out));
        EXPECT_TRUE(NearVec(Euler(glm::vec3(c.e.x, c.e.y, c.e.z)) * c.in, c.out));
    }
}

TEST(MathEuler, SingleAxisQuaternionsHaveTheTextbookComponents) {
    const float s45 = float(std::sin(Rad(45))), c45 = float(std::cos(Rad(45)));
    EXPECT_TRUE(SameRotation(Euler(90, 0, 0), glm::quat(c45, s45, 0, 0)));
    EXPECT_TRUE(SameRotation(Euler(0, 90, 0), glm::quat(c45, 0, s45, 0)));
    EXPECT_TRUE(SameRotation(Euler(0, 0, 90), glm::quat(c45, 0, 0, s45)));
    EXPECT_TRUE(SameRotation(Euler(0, 0, 0), kIdentity));
}

TEST(MathEuler, CompositeTurnsZThenXThenY) {
    const Angles cases[] = {{30, 45, 60}, {-20, 170, 95}, {80, -30, 10}, {135, 250, -75}};
    for (const Angles& e : cases) {
        SCOPED_TRACE(Str(glm::vec3(e.x, e.y, e.z)));
        const glm::quat q = Euler(e.x, e.y, e.z);

        const glm::quat byHand = AxisTurn(e.y, kUp) * AxisTurn(e.x, kRight) * AxisTurn(e.z, kForward);
        EXPECT_TRUE(SameRotation(q, byHand));

        const double sa = std::sin(Rad(e.x)), ca = std::cos(Rad(e.x));
        const double sb = std::sin(Rad(e.y)), cb = std::cos(Rad(e.y));
        const double sc = std::sin(Rad(e.z)), cc = std::cos(Rad(e.z));
        const glm::vec3 right(cb * cc + sb * sa * sc, ca * sc, -sb * cc + cb * sa * sc);
        const glm::vec3 up(-cb * sc + sb * sa * cc, ca * cc, sb * sc + cb * sa * cc);
        const glm::vec3 forward(sb * ca, -sa, cb * ca);
        EXPECT_TRUE(NearVec(q * kRight, right));
        EXPECT_TRUE(NearVec(q * kUp, up));
        EXPECT_TRUE(NearVec(q * kForward, forward));

        // Z first, then X, then Y, each about the world axis.
        const glm::vec3 v(0.3f, -1.2f, 2.0f);
        const glm::vec3 stepwise = Euler(0, e.y, 0) * (Euler(e.x, 0, 0) * (Euler(0, 0, e.z) * v));
        EXPECT_TRUE(NearVec(q * v, stepwise, 1e-4f));
    }
}

TEST(MathEuler, ReadsBackInZeroTo360) {
    struct Case {
        Angles in, out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-89, 0, 0}, {271, 0, 0}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{45, 400, -720}, {45, 40, 0}},
        {{0, 359.5f, 0}, {0, 359.5f, 0}},
        // Pitch beyond the vertical reads back as the equivalent (180 - x, y + 180, z + 180).
        {{100, 0, 0}, {80, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
        // Gimbal lock: at x = +90 only y - z matters, at x = -90 only y + z; z reads back as 0.
        {{90, 0, 0}, {90, 0, 0}},
        {{-90, 0, 0}, {270, 0, 0}},
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
        {{270, 0, 45}, {270, 45, 0}},
        {{90, 0, 40}, {90, 320, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Str(glm::vec3(c.in.x, c.in.y, c.in.z)));
        const glm::vec3 e = ToEuler(Euler(c.in.x, c.in.y, c.in.z));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
            // 359.99 and 0.01 are neighbours, not 360 apart.
            EXPECT_NEAR(DeltaAngle(e[i], glm::vec3(c.out.x, c.out.y, c.out.z)[i]), 0.0f, 1e-3f)
                << "component " << i << " of " << Str(e);
        }
    }
}

TEST(MathEuler, EveryRotationRoundTripsIncludingNearGimbalLock) {
    const float pitches[] = {-180, -135,  -90.001f, -90,    -89.999f, -89.99f, -89.9f,  -45, 0,   1e-3f,
                             45,   89.5f, 89.9f,    89.99f, 89.999f,  90,      90.001f, 135, 180, 300};
    const float turns[] = {-170, -90, -30, 0, 0.5f, 45, 90, 179.9f, 270, 350};
    for (float x : pitches)
        for (float y : turns)
            for (float z : turns) {
                const glm::quat q = Euler(x, y, z);
                const glm::vec3 e = ToEuler(q);
                SCOPED_TRACE(Str(glm::vec3(x, y, z)) + " read back as " + Str(e));
                for (int i = 0; i < 3; ++i) {
                    ASSERT_GE(e[i], 0.0f);
                    ASSERT_LT(e[i], 360.0f);
                }
                // 1e-4 in quaternion components is about 0.01 degrees of turn.
                ASSERT_TRUE(SameRotation(Euler(e), q, 1e-4f));
            }
}

TEST(MathEuler, GimbalLockIsRecognisedDespiteFloatRoundingNoise) {
    // Products in float leave the pitch a hair off 90 degrees; yaw and roll must still merge.
    struct Case {
        const char* name;
        glm::quat q;
        Angles out;
    };
    const Case cases[] = {
        {"yaw 30, pitch 70 + 20, roll 20",
         AxisTurn(30, kUp) * AxisTurn(70, kRight) * AxisTurn(20, kRight) * AxisTurn(20, kForward),
         {90, 10, 0}},
        {"yaw 30, pitch -10 - 80, roll 20",
         AxisTurn(30, kUp) * AxisTurn(-10, kRight) * AxisTurn(-80, kRight) * AxisTurn(20, kForward),
         {270, 50, 0}},
        {"pitch 30 + 60", AxisTurn(30, kRight) * AxisTurn(60, kRight), {90, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 e = ToEuler(c.q);
        const glm::vec3 expected(c.out.x, c.out.y, c.out.z);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(DeltaAngle(e[i], expected[i]), 0.0f, 1e-3f) << "component " << i << " of " << Str(e);
    }
}

TEST(MathEuler, ToEulerOfAnUnnormalisedQuaternionReadsItsRotation) {
    const glm::quat q = Euler(10, 20, 30);
    EXPECT_TRUE(NearVec(ToEuler(q * 3.0f), glm::vec3(10, 20, 30), 1e-3f));
    EXPECT_TRUE(NearVec(ToEuler(glm::quat(0, 0, 0, 0)), glm::vec3(0), 0.0f));
}

// ---- Building rotations --------------------------------------------------------------------

TEST(MathRotation, AngleAxisTurnsAboutTheNormalisedAxis) {
    EXPECT_TRUE(SameRotation(AngleAxis(90, kUp), Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(AngleAxis(90, glm::vec3(0, 5, 0)), Euler(0, 90, 0)));
    EXPECT_TRUE(NearVec(AngleAxis(90, kRight) * kForward, kDown));
    EXPECT_TRUE(SameRotation(AngleAxis(-30, kForward), Euler(0, 0, -30)));
    EXPECT_TRUE(SameRotation(AngleAxis(45, glm::vec3(0)), kIdentity));
}

TEST(MathRotation, LookRotationMatchesHandBuiltRotations) {
    struct Case {
        const char* name;
        glm::vec3 forward, up;
        glm::quat expected;
    };
    const Case cases[] = {
        {"forward", kForward, kUp, kIdentity},
        {"long forward", {0, 0, 5}, kUp, kIdentity},
        {"right", kRight, kUp, Euler(0, 90, 0)},
        {"back", kBack, kUp, Euler(0, 180, 0)},
        // Yaw 90, then pitch up 45: forward (cos45, sin45, 0), up (-sin45, cos45, 0).
        {"right and up", {1, 1, 0}, kUp, Euler(-45, 90, 0)},
        {"rolled: up along right", kForward, kRight, Euler(0, 0, -90)},
        {"upside down", kForward, kDown, Euler(0, 0, 180)},
        // No plane of forward and up: the shortest turn from world forward.
        {"straight down", kDown, kUp, Euler(90, 0, 0)},
        {"straight up", kUp, kUp, Euler(-90, 0, 0)},
        {"forward along up", kForward, kForward, kIdentity},
        {"zero up", kRight, glm::vec3(0), Euler(0, 90, 0)},
        {"zero forward", glm::vec3(0), kUp, kIdentity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SameRotation(LookRotation(c.forward, c.up), c.expected));
    }
}

TEST(MathRotation, LookRotationPointsForwardWithUpInThePlaneOfForwardAndUp) {
    const glm::vec3 directions[] = {{3, -2, 1}, {-0.2f, 0.1f, -4}, {0, -1, 1e-3f}, {0.5f, 10, 0}};
    const glm::vec3 ups[] = {kUp, {1, 2, 0}, {0, 0, -1}};
    for (glm::vec3 d : directions)
        for (glm::vec3 worldUp : ups) {
            SCOPED_TRACE(Str(d) + " up " + Str(worldUp));
            const glm::quat q = LookRotation(d, worldUp);
            EXPECT_TRUE(NearVec(q * kForward, glm::normalize(d)));
            const glm::vec3 up = q * kUp;
            const glm::vec3 planeNormal = glm::normalize(glm::cross(d, worldUp));
            EXPECT_NEAR(glm::dot(up, planeNormal), 0.0f, 1e-5f);
            EXPECT_GT(glm::dot(up, worldUp), 0.0f);  // up side up, not flipped
        }
}

TEST(MathRotation, FromToRotationTakesTheShortestTurn) {
    struct Case {
        const char* name;
        glm::vec3 from, to;
        glm::quat expected;
    };
    const Case cases[] = {
        {"forward to right", kForward, kRight, Euler(0, 90, 0)},
        {"forward to down", kForward, {0, -2, 0}, Euler(90, 0, 0)},
        {"right to up", {4, 0, 0}, kUp, Euler(0, 0, 90)},
        {"same", kRight, kRight, kIdentity},
        // Opposite directions: a horizontal reversal is a yaw, a vertical one a turn about right.
        {"forward to back", kForward, kBack, Euler(0, 180, 0)},
        {"right to left", kRight, kLeft, Euler(0, 180, 0)},
        {"up to down", kUp, kDown, Euler(180, 0, 0)},
        {"zero from", glm::vec3(0), kUp, kIdentity},
        {"zero to", kUp, glm::vec3(0), kIdentity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SameRotation(FromToRotation(c.from, c.to), c.expected));
    }
    // Nearly opposite still lands on the target.
    const glm::vec3 to = glm::normalize(glm::vec3(1e-4f, 0, -1));
    EXPECT_TRUE(NearVec(FromToRotation(kForward, to) * kForward, to));
}

// ---- Interpolating rotations ---------------------------------------------------------------

TEST(MathRotation, SlerpTakesTheShorterArcAtConstantSpeed) {
    EXPECT_TRUE(SameRotation(Slerp(Euler(0, 10, 0), Euler(0, 350, 0), 0.5f), kIdentity));
    EXPECT_TRUE(SameRotation(Slerp(Euler(0, 10, 0), Euler(0, 350, 0), 0.25f), Euler(0, 5, 0)));
    EXPECT_TRUE(SameRotation(Slerp(kIdentity, Euler(0, 90, 0), 0.5f), Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Slerp(kIdentity, Euler(0, 90, 0), 0.25f), Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Slerp(kIdentity, Euler(0, 170, 0), 0.5f), Euler(0, 85, 0)));
    // The same target written as the negated quaternion takes the same path.
    EXPECT_TRUE(SameRotation(Slerp(kIdentity, -Euler(0, 90, 0), 0.5f), Euler(0, 45, 0)));
    // Nearly equal rotations interpolate without dividing by a vanishing sine.
    const glm::quat tiny = Slerp(kIdentity, Euler(0, 1e-3f, 0), 0.5f);
    EXPECT_NEAR(tiny.y, float(std::sin(Rad(5e-4) / 2)), 1e-11f);
    EXPECT_TRUE(SameRotation(Slerp(Euler(0, 30, 0), Euler(0, 30, 0), 0.5f), Euler(0, 30, 0)));
}

TEST(MathRotation, SlerpClampsAndLandsExactlyOnItsEnds) {
    const glm::quat a = Euler(10, 20, 30), b = Euler(-40, 100, 5);
    // Exact equality: a step of 0 must not turn, a step of 1 or more must land on the goal.
    EXPECT_EQ(Slerp(a, b, 0.0f), a);
    EXPECT_EQ(Slerp(a, b, -2.0f), a);
    EXPECT_EQ(Slerp(a, b, 1.0f), b);
    EXPECT_EQ(Slerp(a, b, 7.5f), b);
    EXPECT_EQ(Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Lerp(a, b, -1.0f), a);
}

TEST(MathRotation, SlerpUnclampedExtrapolates) {
    EXPECT_TRUE(SameRotation(SlerpUnclamped(kIdentity, Euler(0, 90, 0), 1.5f), Euler(0, 135, 0)));
    EXPECT_TRUE(SameRotation(SlerpUnclamped(kIdentity, Euler(0, 90, 0), -0.5f), Euler(0, -45, 0)));
}

TEST(MathRotation, LerpIsNormalisedAndTakesTheShorterArc) {
    const glm::quat mid = Lerp(Euler(0, 10, 0), Euler(0, 350, 0), 0.5f);
    EXPECT_TRUE(SameRotation(mid, kIdentity));
    const glm::quat quarter = Lerp(kIdentity, Euler(0, 90, 0), 0.3f);
    EXPECT_NEAR(glm::length(quarter), 1.0f, 1e-6f);
    EXPECT_NEAR(quarter.x, 0.0f, 1e-6f);
    EXPECT_NEAR(quarter.z, 0.0f, 1e-6f);
}

TEST(MathRotation, AngleBetweenRotations) {
    EXPECT_NEAR(Angle(kIdentity, Euler(0, 90, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR(Angle(Euler(0, 10, 0), Euler(0, 350, 0)), 20.0f, 1e-4f);
    EXPECT_NEAR(Angle(kIdentity, Euler(180, 0, 0)), 180.0f, 1e-4f);
    EXPECT_NEAR(Angle(Euler(30, 40, 50), -Euler(30, 40, 50)), 0.0f, 1e-4f);
    // Small angles stay accurate (an acos of the dot product would read 0 here).
    EXPECT_NEAR(Angle(kIdentity, Euler(0, 0.01f, 0)), 0.01f, 1e-5f);
}

TEST(MathRotation, RotateTowardsStepsWithoutOvershooting) {
    EXPECT_TRUE(SameRotation(RotateTowards(kIdentity, Euler(0, 90, 0), 30), Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(RotateTowards(Euler(0, 10, 0), Euler(0, 350, 0), 5), Euler(0, 5, 0)));
    const glm::quat goal = Euler(20, 90, 0);
    EXPECT_EQ(RotateTowards(kIdentity, goal, 500), goal);
    EXPECT_EQ(RotateTowards(goal, goal, 1), goal);
}

TEST(MathRotation, InverseUndoesARotation) {
    const glm::quat q = Euler(25, -70, 130);
    EXPECT_TRUE(SameRotation(Inverse(q) * q, kIdentity));
    EXPECT_TRUE(NearVec(Rotate(Inverse(Euler(0, 90, 0)), kRight), kForward));
}

// ---- Vectors -------------------------------------------------------------------------------

TEST(MathVector, Angles) {
    EXPECT_NEAR(Angle(kForward, kRight), 90.0f, 1e-5f);
    EXPECT_NEAR(Angle(kForward, glm::vec3(0, 0, -3)), 180.0f, 1e-5f);
    EXPECT_NEAR(Angle(kForward, glm::vec3(1, 0, 1)), 45.0f, 1e-5f);
    EXPECT_NEAR(Angle(kForward, glm::vec3(0, 0, 7)), 0.0f, 1e-5f);
    EXPECT_EQ(Angle(glm::vec3(0), kForward), 0.0f);
    EXPECT_NEAR(Angle(kRight, glm::vec3(1, 1e-4f, 0)), float(std::atan(1e-4) * 180 / kPiD), 1e-6f);

    // Positive is the same sense as a positive turn: forward to right about up, like Euler(0, 90, 0).
    EXPECT_NEAR(SignedAngle(kForward, kRight, kUp), 90.0f, 1e-5f);
    EXPECT_NEAR(SignedAngle(kForward, kLeft, kUp), -90.0f, 1e-5f);
    EXPECT_NEAR(SignedAngle(kForward, kRight, kDown), -90.0f, 1e-5f);
    EXPECT_NEAR(SignedAngle(kForward, kDown, kRight), 90.0f, 1e-5f);
}

TEST(MathVector, MoveTowardsStopsAtTheTarget) {
    EXPECT_TRUE(NearVec(MoveTowards(glm::vec3(0), glm::vec3(10, 0, 0), 3), {3, 0, 0}));
    EXPECT_TRUE(NearVec(MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 1), {0.6f, 0.8f, 0}));
    const glm::vec3 target(0.1f, 0.2f, 0.3f);
    EXPECT_EQ(MoveTowards(glm::vec3(0), target, 20), target);
    EXPECT_EQ(MoveTowards(target, target, 1), target);
}

TEST(MathVector, ProjectionLerpAndDistance) {
    EXPECT_TRUE(NearVec(ProjectOnPlane({1, 2, 3}, kUp), {1, 0, 3}));
    EXPECT_TRUE(NearVec(ProjectOnPlane({1, 2, 3}, {0, -4, 0}), {1, 0, 3}));
    EXPECT_TRUE(NearVec(ProjectOnPlane({1, 2, 3}, {1, 1, 0}), {-0.5f, 0.5f, 3}));
    EXPECT_TRUE(NearVec(ProjectOnPlane({1, 2, 3}, glm::vec3(0)), {1, 2, 3}));

    EXPECT_TRUE(NearVec(Lerp(glm::vec3(0), glm::vec3(10, 20, 30), 0.5f), {5, 10, 15}));
    EXPECT_TRUE(NearVec(Lerp(glm::vec3(0), glm::vec3(10, 20, 30), 2.0f), {10, 20, 30}));
    EXPECT_TRUE(NearVec(LerpUnclamped(glm::vec3(0), glm::vec3(10, 20, 30), 2.0f), {20, 40, 60}));
    EXPECT_FLOAT_EQ(Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
}

// ---- Scalars -------------------------------------------------------------------------------

TEST(MathScalar, TableOfValues) {
    struct Case {
        const char* expr;
        float actual, expected;
    };
    const Case cases[] = {
        {"Clamp(5, 0, 3)", Clamp(5, 0, 3), 3},
        {"Clamp(-1, 0, 3)", Clamp(-1, 0, 3), 0},
        {"Clamp01(1.5)", Clamp01(1.5f), 1},
        {"Lerp(0, 10, 1.5)", Lerp(0, 10, 1.5f), 10},
        {"Lerp(0, 10, -1)", Lerp(0, 10, -1), 0},
        {"Lerp(2, 4, 0.25)", Lerp(2, 4, 0.25f), 2.5f},
        {"LerpUnclamped(0, 10, 1.5)", LerpUnclamped(0, 10, 1.5f), 15},
        {"InverseLerp(10, 20, 15)", InverseLerp(10, 20, 15), 0.5f},
        {"InverseLerp(20, 10, 12)", InverseLerp(20, 10, 12), 0.8f},
        {"InverseLerp(10, 20, 30)", InverseLerp(10, 20, 30), 1},
        {"InverseLerp(5, 5, 5)", InverseLerp(5, 5, 5), 0},
        {"Repeat(370, 360)", Repeat(370, 360), 10},
        {"Repeat(-10, 360)", Repeat(-10, 360), 350},
        {"Repeat(720, 360)", Repeat(720, 360), 0},
        {"Repeat(5, 0)", Repeat(5, 0), 0},
        {"PingPong(3, 2)", PingPong(3, 2), 1},
        {"PingPong(5, 2)", PingPong(5, 2), 1},
        {"PingPong(2, 2)", PingPong(2, 2), 2},
        {"PingPong(-1, 2)", PingPong(-1, 2), 1},
        {"DeltaAngle(350, 10)", DeltaAngle(350, 10), 20},
        {"DeltaAngle(10, 350)", DeltaAngle(10, 350), -20},
        {"DeltaAngle(0, 180)", DeltaAngle(0, 180), 180},
        {"DeltaAngle(180, 0)", DeltaAngle(180, 0), 180},  // (-180, 180]: never -180
        {"DeltaAngle(0, 540)", DeltaAngle(0, 540), 180},
        {"DeltaAngle(0, -190)", DeltaAngle(0, -190), 170},
        {"DeltaAngle(720, 1)", DeltaAngle(720, 1), 1},
        {"LerpAngle(10, 350, 0.5)", LerpAngle(10, 350, 0.5f), 0},
        {"LerpAngle(350, 20, 0.5)", LerpAngle(350, 20, 0.5f), 365},  // unwrapped, 5 degrees
        {"LerpAngle(0, 90, 2)", LerpAngle(0, 90, 2), 90},
        {"MoveTowards(0, 10, 3)", MoveTowards(0, 10, 3), 3},
        {"MoveTowards(10, 0, 3)", MoveTowards(10, 0, 3), 7},
        {"MoveTowards(0, 10, 20)", MoveTowards(0, 10, 20), 10},
        {"MoveTowardsAngle(350, 10, 5)", MoveTowardsAngle(350, 10, 5), 355},
        {"MoveTowardsAngle(10, 350, 5)", MoveTowardsAngle(10, 350, 5), 5},
        {"MoveTowardsAngle(350, 10, 30)", MoveTowardsAngle(350, 10, 30), 10},
        {"SmoothStep(0, 10, 0.5)", SmoothStep(0, 10, 0.5f), 5},
        {"SmoothStep(0, 10, 0.25)", SmoothStep(0, 10, 0.25f), 1.5625f},  // 10 (3/16 - 2/64)
        {"SmoothStep(0, 10, 2)", SmoothStep(0, 10, 2), 10},
        {"SmoothStep(0, 10, -1)", SmoothStep(0, 10, -1), 0},
        {"Sign(0)", Sign(0), 1},
        {"Sign(-0.5)", Sign(-0.5f), -1},
        {"Sign(2)", Sign(2), 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.expr;
}

TEST(MathScalar, MoveTowardsLandsExactlyOnTarget) {
    EXPECT_EQ(MoveTowards(0.7f, 0.1f, 1.0f), 0.1f);
    EXPECT_EQ(MoveTowardsAngle(0.7f, 0.1f, 1.0f), 0.1f);
}

TEST(MathScalar, Approximately) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-6f));
    EXPECT_TRUE(Approximately(0.0f, -1e-6f));
    EXPECT_FALSE(Approximately(0.0f, 1e-3f));
    EXPECT_TRUE(Approximately(1000.0f, 1000.001f));  // scales with magnitude
    EXPECT_FALSE(Approximately(1000.0f, 1000.1f));
}

TEST(MathScalar, SmoothStepTowardsBlendsByAClampedFactor) {
    EXPECT_FLOAT_EQ(SmoothStepTowards(0.0f, 10.0f, 0.25f), 2.5f);
    // Exactly on the goal: in float 0.7 + (0.1 - 0.7) * 1 is not 0.1.
    EXPECT_EQ(SmoothStepTowards(0.7f, 0.1f, 1.0f), 0.1f);
    EXPECT_EQ(SmoothStepTowards(0.7f, 0.1f, 4.0f), 0.1f);
    EXPECT_EQ(SmoothStepTowards(0.7f, 0.1f, -1.0f), 0.7f);
    EXPECT_TRUE(NearVec(SmoothStepTowards(glm::vec3(0), glm::vec3(4, 8, -2), 0.5f), {2, 4, -1}));
}

TEST(MathScalar, DegreeConversions) {
    EXPECT_FLOAT_EQ(180.0f * kDeg2Rad, float(kPiD));
    EXPECT_FLOAT_EQ(float(kPiD) / 2.0f * kRad2Deg, 90.0f);
}

}  // namespace
