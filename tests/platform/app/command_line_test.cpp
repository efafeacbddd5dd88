// The laneclash command line: what each option sets, and what is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/run_settings.h"

namespace {

using engine::CommandLine;
using engine::ParseCommandLine;

// What the parser printed to the console.
std::string g_printed;

CommandLine parse(std::vector<std::string> args) {
    args.insert(args.begin(), "laneclash");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    CommandLine cl = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    g_printed = testing::internal::GetCapturedStdout();
    g_printed += testing::internal::GetCapturedStderr();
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

// Every refused value ends the run before it starts, with a non-zero exit and a message naming
// the option.
TEST(CommandLine, RefusedValuesExitWithAnError) {
    const std::vector<std::vector<std::string>> refused = {
        {"--frames", "-1"},
        {"--frames", "many"},
        {"--frames", ""},
        {"--frames", "99999999999"},
        {"--fixed-dt", "0"},
        {"--fixed-dt", "5"},
        {"--fixed-dt", "nan"},
        {"--fixed-dt", "NaN"},
        {"--fixed-dt", "inf"},
        {"--fixed-dt", "-inf"},
        {"--fixed-dt", "-0.02"},
        {"--fixed-dt", ""},
        {"--fixed-dt", "0.02s"},
        {"--size", "540"},
        {"--size", "5x5"},
        {"--size", "12x34x"},
        {"--size", ""},
        {"--level", "0"},
        {"--seed", "-3"},
        {"--seed", "18446744073709551616"},  // 2^64
        {"--seed", "100000000000000000000"},
        {"--seed", ""},
        {"--seed", "1.5"},
        {"--seed", "7x"},
        {"--max-fps", "-1"},
        {"--max-fps", ""},
        {"--scene", ""},
        {"--screenshot", ""},
        {"--assets", ""},
        {"validate", "--assets", ""},
        {"--level", "1000001"},  // above the highest level the game keeps
        {"--data-dir", ""},      // no folder: not a silent fall-back to the default one
        {"--autoplay", "--levels", "0"},
        {"--autoplay", "--skill", "1.5"},
        {"--autoplay", "--skill", "-0.1"},
        {"--autoplay", "--skill", "nan"},
        {"--autoplay", "--skill", ""},
        {"--levels", "3"},  // the bot's options mean nothing without the bot
        {"--skill", "0.5"},
        {"--unknown"},
    };
    for (const auto& args : refused) {
        std::string shown;
        for (const std::string& a : args) shown += (shown.empty() ? "" : " ") + ("'" + a + "'");
        SCOPED_TRACE(shown);
        const CommandLine cl = parse(args);
        EXPECT_FALSE(cl.run);
        EXPECT_NE(cl.exitCode, 0);
        const std::string& option = args[0] == "validate" || args[0] == "--autoplay" ? args[1] : args[0];
        EXPECT_NE(g_printed.find(option), std::string::npos) << "the message names the option:\n"
                                                             << g_printed;
    }
    EXPECT_FALSE(parse({"--unknown"}).run);
}

TEST(CommandLine, TheBotPlaysLevelsInARowAtASkill) {
    const CommandLine given = parse({"--autoplay", "--levels", "3", "--skill", "0"});
    ASSERT_TRUE(given.run) << g_printed;
    EXPECT_EQ(given.settings.levels, 3);
    EXPECT_EQ(given.settings.skill, 0.f);
    const CommandLine defaults = parse({"--autoplay"});
    EXPECT_EQ(defaults.settings.levels, 0) << "one level, and no --levels asked";
    EXPECT_FLOAT_EQ(defaults.settings.skill, 0.6f);
}

TEST(CommandLine, SeedsCoverTheWhole64BitRange) {
    const std::pair<std::string, uint64_t> accepted[] = {
        {"0", 0}, {"1", 1}, {"18446744073709551615", UINT64_MAX}, {"4294967296", 4294967296ull}};
    for (const auto& [text, seed] : accepted) {
        const CommandLine cl = parse({"--seed", text});
        ASSERT_TRUE(cl.run) << text << "\n" << g_printed;
        EXPECT_EQ(cl.settings.seed, seed);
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
