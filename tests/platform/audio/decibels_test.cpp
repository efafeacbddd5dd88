#include "platform/audio/decibels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Decibels, MapToLinearGain) {
    struct Case {
        float decibels;
        float gain;
    };
    const Case cases[] = {
        {-80.f, 0.f},  // the mixer's off: exactly silent, not 10^-4
        {-79.9f, std::pow(10.f, -79.9f / 20.f)},
        {-100.f, 0.f},  // below the floor stays silent
        {-20.f, 0.1f},
        {-6.f, 0.50119f},
        {0.f, 1.f},
        {6.f, 1.99526f},
        {40.f, 10.f},  // boosts stop at +20 dB
        {std::numeric_limits<float>::quiet_NaN(), 0.f},
        {-std::numeric_limits<float>::infinity(), 0.f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::DecibelsToGain(c.decibels), c.gain, 1e-5f) << c.decibels << " dB";
}

TEST(Decibels, GainBackToDecibels) {
    EXPECT_NEAR(engine::GainToDecibels(0.1f), -20.f, 1e-4f);
    EXPECT_NEAR(engine::GainToDecibels(1.f), 0.f, 1e-6f);
    EXPECT_EQ(engine::GainToDecibels(0.f), engine::kSilentDecibels);
    EXPECT_EQ(engine::GainToDecibels(-1.f), engine::kSilentDecibels);
    EXPECT_EQ(engine::GainToDecibels(1e-9f), engine::kSilentDecibels);
}

}  // namespace
