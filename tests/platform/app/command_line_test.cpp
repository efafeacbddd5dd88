// The laneclash command line: what each option sets, and what is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/run_settings.h"

namespace {

using engine::CommandLine;
using engine::ParseCommandLine;

CommandLine parse(std::vector<std::string> args) {
    args.insert(args.begin(), "laneclash");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    CommandLine cl = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return cl;
}

TEST(CommandLine, OptionsSetTheRun) {
    const CommandLine cl = parse(
        {"--headless", "--frames",   "120",        "--fixed-dt", "0.02",      "--seed",       "7",
         "--level",    "3",          "--data-dir", "save",       "--scene",   "a.scene.json", "--screenshot",
         "f.png",      "--autoplay", "--size",     "720x1280",   "--max-fps", "30",           "--log-ui"});
    ASSERT_TRUE(cl.run);
    const engine::RunSettings& s = cl.settings;
    EXPECT_TRUE(s.headless);
    EXPECT_EQ(s.frames, 120);
    EXPECT_FLOAT_EQ(s.fixedDt, 0.02f);
    EXPECT_EQ(s.seed, 7u);
    EXPECT_EQ(s.level, 3);
    EXPECT_EQ(s.dataDir, "save");
    EXPECT_EQ(s.sceneFile, "a.scene.json");
    EXPECT_EQ(s.screenshot, "f.png");
    EXPECT_TRUE(s.autoplay);
    EXPECT_TRUE(s.logUi);
    EXPECT_EQ(s.width, 720);
    EXPECT_EQ(s.height, 1280);
    EXPECT_EQ(s.maxFps, 30);
    EXPECT_FALSE(s.validate);
}

TEST(CommandLine, DefaultsPlayInAPortraitWindow) {
    const CommandLine cl = parse({});
    ASSERT_TRUE(cl.run);
    EXPECT_FALSE(cl.settings.headless);
    EXPECT_EQ(cl.settings.frames, -1);
    EXPECT_EQ(cl.settings.width, 540);
    EXPECT_EQ(cl.settings.height, 960);
    EXPECT_FALSE(cl.settings.seed.has_value());
    EXPECT_FALSE(cl.settings.level.has_value());
}

TEST(CommandLine, ValidateTakesFiles) {
    const CommandLine cl = parse({"validate", "Scenes/GameScene.scene.json", "Prefabs"});
    ASSERT_TRUE(cl.run);
    EXPECT_TRUE(cl.settings.validate);
    EXPECT_EQ(cl.settings.validateFiles,
              (std::vector<std::string>{"Scenes/GameScene.scene.json", "Prefabs"}));
}

TEST(CommandLine, RefusedValuesExitWithAnError) {
    const std::vector<std::vector<std::string>> refused = {
        {"--frames", "-1"}, {"--frames", "many"}, {"--fixed-dt", "0"},  {"--fixed-dt", "5"},
        {"--size", "540"},  {"--size", "5x5"},    {"--size", "12x34x"}, {"--level", "0"},
        {"--unknown"},      {"--seed", "-3"},     {"--max-fps", "-1"},
    };
    for (const auto& args : refused) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        const CommandLine cl = parse(args);
        EXPECT_FALSE(cl.run);
        EXPECT_NE(cl.exitCode, 0);
    }
}

TEST(CommandLine, StressTakesAPositiveCrowdSize) {
    EXPECT_EQ(parse({"--headless", "--stress", "5000"}).settings.stress, 5000);
    EXPECT_EQ(parse({}).settings.stress, 0) << "no stress run unless asked";
    for (const char* bad : {"0", "-5", "100001", "many"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parse({"--stress", bad}).run);
    }
}

TEST(CommandLine, HelpExitsCleanly) {
    const CommandLine cl = parse({"--help"});
    EXPECT_FALSE(cl.run);
    EXPECT_EQ(cl.exitCode, 0);
}

}  // namespace
