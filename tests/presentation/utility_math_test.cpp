// The numeric, colour, curve and text helpers of Utility.
#include "presentation/utility_math.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/core/transform.h"
#include "support/world_fixture.h"
#include "vec_expect.h"

namespace {

using kit_test::ExpectNear;

using UtilityCurves = testing_support::WorldTest;

TEST(UtilityMath, AbbreviateNumberUsesTheLargestThresholdReachedWithoutRounding) {
    struct Case {
        float number;
        const char* text;
    };
    const Case cases[] = {
        {0.f, "0"},
        {999.f, "999"},
        {-999.5f, "-999.5"},
        {1000.f, "1K"},
        {1500.f, "1.5K"},
        {1234.f, "1.234K"},
        {-1000.f, "-1K"},
        {999999.f, "999.999K"},
        {-2500000.f, "-2.5M"},
        {3000000000.f, "3B"},
        {4.5e12f, "4500B"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utility::AbbreviateNumber(c.number), c.text) << c.number;
    ASSERT_EQ(Utility::abbrevations.size(), 3u);
    EXPECT_EQ(Utility::abbrevations.begin()->second, "K");
}

TEST(UtilityMath, ConvertAngleOnlyWrapsAnglesAbove180) {
    const std::pair<float, float> cases[] = {{270.f, -90.f},    {-270.f, -270.f}, {180.f, 180.f},
                                             {180.5f, -179.5f}, {720.f, 360.f},   {0.f, 0.f}};
    for (const auto& [angle, converted] : cases)
        EXPECT_FLOAT_EQ(Utility::ConvertAngle(angle), converted) << angle;
}

TEST(UtilityMath, RemapIsLinearAndUnclamped) {
    EXPECT_FLOAT_EQ(Utility::Remap(5.f, {0.f, 10.f}, {100.f, 200.f}), 150.f);
    EXPECT_FLOAT_EQ(Utility::Remap(15.f, {0.f, 10.f}, {100.f, 200.f}), 250.f);
    EXPECT_FLOAT_EQ(Utility::Remap(-5.f, {0.f, 10.f}, {100.f, 200.f}), 50.f);
    EXPECT_FLOAT_EQ(Utility::Remap(2.f, {0.f, 10.f}, {1.f, 0.f}), 0.8f) << "a reversed new range";
}

TEST(UtilityMath, ColoursScaleByPowersOfTwoAndMixByTheirMean) {
    EXPECT_EQ(Utility::ConvertHDRColor(1.f, {0.5f, 0.5f, 0.5f, 0.2f}), (engine::Color{1.f, 1.f, 1.f, 1.f}));
    EXPECT_EQ(Utility::ConvertHDRColor(-1.f, {0.5f, 1.f, 0.f, 0.f}), (engine::Color{0.25f, 0.5f, 0.f, 1.f}));

    const std::vector<engine::Color> colours{{1.f, 0.f, 0.f, 1.f}, {0.f, 0.f, 1.f, 0.f}};
    EXPECT_EQ(Utility::CombineColors(colours), (engine::Color{0.5f, 0.f, 0.5f, 0.5f}));
    EXPECT_EQ(Utility::CombineColors({}), engine::Color::Clear());
}

TEST(UtilityMath, PointListsRunFromStartToEndInEvenSteps) {
    const glm::vec3 start{4.f, 0.f, 0.f};
    const glm::vec3 end{4.f, 0.f, 10.f};
    const std::vector<glm::vec3> line = Utility::CalculateLinearCurve(start, end, 4);
    ASSERT_EQ(line.size(), 5u);
    ExpectNear(line.front(), start);
    ExpectNear(line[1], {4.f, 0.f, 2.5f});
    ExpectNear(line.back(), end);
    EXPECT_TRUE(Utility::CalculateLinearCurve(start, end, -1).empty());
    const std::vector<glm::vec3> single = Utility::CalculateLinearCurve(start, end, 0);
    ASSERT_EQ(single.size(), 1u);
    ExpectNear(single[0], start);
}

TEST_F(UtilityCurves, BezierListsBendThroughControlPointsAtWorldXZero) {
    const glm::vec3 start{4.f, 0.f, 0.f};
    engine::Transform& end = world.CreateGameObject("End")->transform();
    end.setPosition({4.f, 0.f, 10.f});

    const std::vector<glm::vec3> quadratic = Utility::CalculateBeziarCurve(start, end, 2, 2.f);
    ASSERT_EQ(quadratic.size(), 3u);
    ExpectNear(quadratic[0], start);
    ExpectNear(quadratic[1], {2.f, 1.f, 5.f});  // control point (0, 2, 5)
    ExpectNear(quadratic[2], end.position());

    const std::vector<glm::vec3> cubic = Utility::CalculateCubicBeziarCurve(start, end, 2, 2.f);
    ASSERT_EQ(cubic.size(), 3u);
    ExpectNear(cubic[1], {1.f, 1.5f, 5.f});  // control points (0, 2, 0) and (0, 2, 10)
    ExpectNear(cubic[2], end.position());

    const std::vector<glm::vec3> line = Utility::CalculateLinearCurve(start, end, 2);
    ExpectNear(line[1], {4.f, 0.f, 5.f});
}

}  // namespace
