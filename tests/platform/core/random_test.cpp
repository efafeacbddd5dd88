// The random source: integer ranges are half-open (reversed bounds are swapped), float ranges
// closed, and a seed repeats its draws.
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

using engine::Random;

std::vector<int> draws(int a, int b, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::Range(a, b));
    return out;
}

TEST(Random, IntegerRangesAreHalfOpenAndReversedBoundsAreSwapped) {
    struct Case {
        int a, b;
        int low, high;  // every draw in [low, high)
    };
    const Case cases[] = {
        {0, 10, 0, 10}, {10, 0, 0, 10}, {-3, -8, -8, -3}, {5, 4, 4, 5}, {-2, 3, -2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.a << ", " << c.b << ")");
        Random::InitState(42);
        const std::vector<int> got = draws(c.a, c.b, 2000);
        const std::set<int> seen(got.begin(), got.end());
        EXPECT_EQ(*seen.begin(), c.low);
        EXPECT_EQ(*seen.rbegin(), c.high - 1);
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.high - c.low)) << "every value is drawn";
        // Swapped bounds draw exactly what the ordered call draws.
        Random::InitState(42);
        EXPECT_EQ(got, draws(c.low, c.high, 2000));
    }
}

TEST(Random, EqualBoundsAndTheWidestRanges) {
    Random::InitState(1);
    EXPECT_EQ(Random::Range(7, 7), 7);
    for (int i = 0; i < 1000; ++i) {
        const int wide = Random::Range(INT_MAX, INT_MIN);
        EXPECT_LT(wide, INT_MAX);
        const int ordered = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(ordered, INT_MAX);
    }
}

TEST(Random, FloatRangesAreClosedInEitherOrder) {
    Random::InitState(3);
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Range(5.f, 1.f);
        EXPECT_GE(f, 1.f);
        EXPECT_LE(f, 5.f);
    }
}

TEST(Random, ASeedRepeatsItsDraws) {
    Random::InitState(99);
    const std::vector<int> first = draws(0, 1000, 50);
    Random::InitState(99);
    EXPECT_EQ(first, draws(0, 1000, 50));
    EXPECT_EQ(Random::seed(), 99u);
}

}  // namespace
