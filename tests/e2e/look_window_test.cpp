// What a player sees, in the real window under a virtual X display: the main menu, a level in
// play and both end screens, each a deterministic run (fixed frame time and seed, the autoplay
// bot for play) whose last frame is checked by the regions that must show: the title's backing,
// the crowds' badges, a gate's sign and the shadows on the road, the kerbs, the end screen's
// button and its two counts. Skipped where Xvfb is not
// installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/emulation.h"
#include "support/window_shot.h"

namespace {

namespace fs = std::filesystem;
using namespace window_shot;

// A screen region in fractions of the window, y from the top.
struct Region {
    float x0, y0, x1, y1;
};

// The share of the region's pixels that pass `test`.
float share(const Image& image, Region r, const std::function<bool(Rgb)>& test) {
    int hits = 0, all = 0;
    for (int y = static_cast<int>(r.y0 * image.height); y < static_cast<int>(r.y1 * image.height); ++y)
        for (int x = static_cast<int>(r.x0 * image.width); x < static_cast<int>(r.x1 * image.width);
             ++x, ++all)
            if (test(image.at(x, y))) ++hits;
    return all > 0 ? static_cast<float>(hits) / static_cast<float>(all) : 0.f;
}

bool navy(Rgb c) {  // the dark blue backings of the title and the end screen's card
    return c.r < 0.2f && c.g < 0.22f && c.b < 0.32f && c.b > c.r;
}
bool white(Rgb c) {
    return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
}
bool light(Rgb c) {  // white and the pale grey-blue of secondary texts
    return c.r > 0.7f && c.g > 0.75f && c.b > 0.8f;
}
bool dark(Rgb c) {  // a translucent dark backing over the bright road
    return c.r < 0.35f && c.g < 0.35f && c.b < 0.4f;
}
bool gold(Rgb c) {
    return c.r > 0.85f && c.g > 0.55f && c.g < 0.85f && c.b < 0.3f;
}
bool teamBlue(Rgb c) {  // the player's badge and tile
    return c.b > 0.75f && c.r < 0.3f && c.g > 0.3f && c.g < 0.55f;
}
bool teamRed(Rgb c) {  // the opponent's badge and tile
    return c.r > 0.75f && c.g < 0.3f && c.b < 0.3f;
}
bool green(Rgb c) {  // the Next level button
    return c.g > 0.6f && c.r < 0.35f && c.b < 0.45f;
}
bool orange(Rgb c) {  // the Try again button
    return c.r > 0.9f && c.g > 0.5f && c.g < 0.75f && c.b < 0.2f;
}
bool gateGreen(Rgb c) {  // a positive gate's panel (not the grass, not a crowd's colour)
    return c.g > 0.55f && c.r < 0.35f && c.b < 0.35f;
}
bool gatePanel(Rgb c) {  // a positive or negative gate's panel (the red is not a badge's or a kerb's)
    return gateGreen(c) || (c.r > 0.6f && c.r < 0.95f && c.g < 0.28f && c.b < 0.22f && c.r > 3.5f * c.b);
}
bool outline(Rgb c) {  // the near-black outline around scene text
    return c.r < 0.15f && c.g < 0.15f && c.b < 0.18f;
}
bool kerbRed(Rgb c) {
    return c.r > 0.85f && c.g > 0.15f && c.g < 0.45f && c.b < 0.35f;
}
bool shadow(Rgb c) {  // a blob shadow: a flat brown-grey, darker than the road
    return c.r > 0.45f && c.r < 0.62f && c.g > 0.4f && c.g < 0.56f && c.b > 0.36f && c.b < 0.52f && c.r > c.b;
}

// How many pixels of the region pass `test` and have, for each of `neighbours`, a pixel passing
// that test within its distance (pixels, in a square around it).
int near(const Image& image, Region r, bool (*test)(Rgb),
         std::initializer_list<std::pair<bool (*)(Rgb), int>> neighbours) {
    const auto any = [&](int x, int y, bool (*want)(Rgb), int d) {
        for (int v = std::max(y - d, 0); v <= std::min(y + d, image.height - 1); ++v)
            for (int u = std::max(x - d, 0); u <= std::min(x + d, image.width - 1); ++u)
                if (want(image.at(u, v))) return true;
        return false;
    };
    int count = 0;
    for (int y = static_cast<int>(r.y0 * image.height); y < static_cast<int>(r.y1 * image.height); ++y)
        for (int x = static_cast<int>(r.x0 * image.width); x < static_cast<int>(r.x1 * image.width); ++x) {
            if (!test(image.at(x, y))) continue;
            bool all = true;
            for (const auto& [want, d] : neighbours) all = all && any(x, y, want, d);
            if (all) ++count;
        }
    return count;
}

class LookWindow : public testing::Test {
protected:
    // Runs the game for `arguments` in a 540 x 960 window and loads its last frame; `log` gets
    // what it printed.
    void Run(const std::string& name, const std::string& arguments, Image& shot, std::string& log) {
        if (const std::string emulator = testing_support::Emulator(); !emulator.empty())
            GTEST_SKIP() << "running under " << emulator
                         << ": the window tests start the laneclash program under the host's xvfb-run, so "
                            "they run in the host's build";
        if (!onPath("xvfb-run"))
            GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
        const fs::path binary = laneclashBinary();
        if (!fs::exists(binary)) GTEST_SKIP() << "the laneclash program is not built at " << binary;
        folder_ = fs::temp_directory_path() / ("laneclash-look-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const fs::path png = folder_ / "shot.png", output = folder_ / "output.txt";
        const std::string command = "timeout 240 xvfb-run -a -s '-screen 0 600x1000x24' " + quoted(binary) +
                                    " --assets " + quoted(fs::path(LANECLASH_SOURCE_DIR) / "assets") +
                                    " --data-dir " + quoted(folder_ / "save") +
                                    " --size 540x960 --max-fps 0 --fixed-dt 0.0166667 --seed 1 " + arguments +
                                    " --screenshot " + quoted(png) + " > " + quoted(output) + " 2>&1";
        const int status = std::system(command.c_str());
        log = readFile(output);
        ASSERT_EQ(status, 0) << log;
        ASSERT_TRUE(load(png, shot)) << log;
        EXPECT_EQ(log.find("using the built-in font"), std::string::npos) << log;
    }
    void TearDown() override {
        std::error_code ignored;
        if (!folder_.empty() && !HasFailure() && std::getenv("KEEP_SHOTS") == nullptr)
            fs::remove_all(folder_, ignored);
    }
    fs::path folder_;
};

TEST_F(LookWindow, MainMenuTitleStandsOnItsOwnBacking) {
    Image shot;
    std::string log;
    Run("menu", "--frames 40", shot, log);
    if (IsSkipped() || HasFatalFailure()) return;
    const Region backing{0.07f, 0.18f, 0.93f, 0.33f};  // around the title's letters
    EXPECT_GT(share(shot, backing, navy), 0.45f) << "the title's backing";
    EXPECT_GT(share(shot, backing, white), 0.04f) << "the title's letters on it";
    EXPECT_GT(share(shot, {0.2f, 0.29f, 0.8f, 0.31f}, gold), 0.2f) << "the stripe under the title";
    EXPECT_GT(share(shot, {0.1f, 0.81f, 0.9f, 0.86f}, dark), 0.5f) << "the drag hint's backing";
    EXPECT_GT(share(shot, {0.1f, 0.81f, 0.9f, 0.86f}, gold), 0.03f) << "the drag hint's text";
}

TEST_F(LookWindow, ALevelInPlayShowsBothCrowdsBadges) {
    Image shot;
    std::string log;
    Run("play", "--level 2 --autoplay --frames 330", shot, log);
    if (IsSkipped() || HasFatalFailure()) return;
    // The badges ride over the crowds, the player's in the left lane, the opponent's in the right.
    EXPECT_GT(share(shot, {0.f, 0.3f, 0.5f, 0.7f}, teamBlue), 0.02f) << "the player's badge";
    EXPECT_GT(share(shot, {0.5f, 0.3f, 1.f, 0.7f}, teamRed), 0.02f) << "the opponent's badge";
    EXPECT_GT(share(shot, {0.3f, 0.03f, 0.7f, 0.09f}, white), 0.02f) << "the level label";
    // Gates ahead, wherever the level puts them: letters of their signs in the game's font (white
    // beside the dark outline, on a gate's panel) and blob shadows at the foot of their panels.
    const Region track{0.f, 0.1f, 1.f, 0.75f};
    EXPECT_GT(near(shot, track, white, {{outline, 3}, {gatePanel, 10}}), 30) << "a gate sign's letters";
    EXPECT_GT(near(shot, track, shadow, {{gateGreen, 4}}), 100) << "a shadow at the foot of a gate";
    // The road's markings: the kerb along the player's lane, red and white blocks.
    const Region kerb{0.415f, 0.8f, 0.435f, 1.f};
    EXPECT_GT(share(shot, kerb, kerbRed), 0.2f) << "the kerb's red blocks";
    EXPECT_GT(share(shot, kerb, white), 0.2f) << "the kerb's white blocks";
}

struct EndScreen {
    const char* name;
    const char* arguments;
    const char* result;  // what the bot reports
    bool (*button)(Rgb);
};

void PrintTo(const EndScreen& e, std::ostream* out) {
    *out << e.name;
}

class LookEndScreen : public LookWindow, public testing::WithParamInterface<EndScreen> {};

TEST_P(LookEndScreen, ShowsTitleLevelCountsAndABigButton) {
    Image shot;
    std::string log;
    Run(GetParam().name, GetParam().arguments, shot, log);
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_NE(log.find(GetParam().result), std::string::npos) << log;
    EXPECT_GT(share(shot, {0.08f, 0.14f, 0.92f, 0.24f}, white), 0.03f) << "the title";
    EXPECT_GT(share(shot, {0.3f, 0.26f, 0.7f, 0.32f}, light), 0.015f) << "the level number";
    const Region playerTile{0.13f, 0.35f, 0.47f, 0.52f}, opponentTile{0.53f, 0.35f, 0.87f, 0.52f};
    EXPECT_GT(share(shot, playerTile, teamBlue), 0.5f) << "the player's count tile";
    EXPECT_GT(share(shot, opponentTile, teamRed), 0.5f) << "the opponent's count tile";
    // The counts themselves: white digits in the upper part of each tile.
    EXPECT_GT(share(shot, {0.2f, 0.36f, 0.4f, 0.45f}, white), 0.05f) << "the player's count";
    EXPECT_GT(share(shot, {0.6f, 0.36f, 0.8f, 0.45f}, white), 0.05f) << "the opponent's count";
    EXPECT_GT(share(shot, {0.2f, 0.78f, 0.8f, 0.87f}, GetParam().button), 0.5f) << "the button";
    EXPECT_GT(share(shot, {0.2f, 0.78f, 0.8f, 0.87f}, white), 0.04f) << "the button's label";
}

INSTANTIATE_TEST_SUITE_P(Both, LookEndScreen,
                         testing::Values(EndScreen{"win", "--level 1 --autoplay --frames 6000",
                                                   "autoplay: level-complete-1", green},
                                         EndScreen{"lose", "--level 4 --autoplay --skill 0 --frames 6000",
                                                   "autoplay: level-fail-4", orange}),
                         [](const testing::TestParamInfo<EndScreen>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
