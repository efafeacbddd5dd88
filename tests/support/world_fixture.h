#pragma once
// A world on headless stand-ins that tests step frame by frame.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace testing_support {

class WorldTest : public ::testing::Test {
protected:
    WorldTest() { engine::Log::setConsoleEnabled(false); }
    // Runs `frames` frames of `dt` seconds each.
    void step(int frames = 1, float dt = 0.02f) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    engine::World world;
    engine::LogCapture log;
};

}  // namespace testing_support
