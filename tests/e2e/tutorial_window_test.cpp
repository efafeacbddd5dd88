// Level 1's tutorial played in the real window under a virtual X display, through X's event
// queue: a click on "Tap to play", then the crowds stop at the tutorial's target with the
// instruction panel and the hand on screen; a drag up and a release the way the hand shows hit
// the target; the panel and the hand go and the crowds run on. The game writes a screenshot at
// each step (SIGUSR1), and each step is checked by the screen regions that must change or hold.
// Skipped where Xvfb or xdotool is not installed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/emulation.h"
#include "support/window_shot.h"

namespace {

namespace fs = std::filesystem;
using namespace window_shot;

constexpr int kWidth = 540, kHeight = 960;

// A screen region in window pixels, y from the top.
struct Region {
    int x0, y0, x1, y1;
};

// The share of the region's pixels that pass `test`.
float share(const Image& image, Region r, const std::function<bool(Rgb)>& test) {
    int hits = 0, all = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x, ++all)
            if (test(image.at(x, y))) ++hits;
    return all > 0 ? static_cast<float>(hits) / static_cast<float>(all) : 0.f;
}

// The share of the region's pixels of `a` that no pixel of `b` within `slack` pixels matches. A
// slack of a pixel or two ignores the camera settling by a fraction of a pixel, which moves every
// edge on the screen, while a figure that walks or swings its limbs still counts.
float changed(const Image& a, const Image& b, Region r, int slack = 0) {
    const auto differ = [](Rgb p, Rgb q) {
        return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.15f;
    };
    int hits = 0, all = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x, ++all) {
            const Rgb p = a.at(x, y);
            bool matched = false;
            for (int dy = -slack; dy <= slack && !matched; ++dy)
                for (int dx = -slack; dx <= slack && !matched; ++dx) {
                    const int qx = x + dx, qy = y + dy;
                    if (qx < 0 || qy < 0 || qx >= b.width || qy >= b.height) continue;
                    matched = !differ(p, b.at(qx, qy));
                }
            if (!matched) ++hits;
        }
    return all > 0 ? static_cast<float>(hits) / static_cast<float>(all) : 0.f;
}

// The hand's skin and the panel's dark backing; the tutorial gate's negative red.
bool skin(Rgb c) {
    return c.r > 0.92f && c.g > 0.84f && c.g < 0.97f && c.b > 0.7f && c.b < 0.9f && c.r - c.b > 0.1f;
}
bool panelDark(Rgb c) {
    return c.r < 0.3f && c.g < 0.3f && c.b < 0.35f;
}
bool red(Rgb c) {
    return c.r > 0.5f && c.g < 0.3f && c.b < 0.3f;
}

TEST(TutorialWindow, TheCrowdsWaitForTheThrowTheHandShows) {
    if (const std::string emulator = testing_support::Emulator(); !emulator.empty())
        GTEST_SKIP()
            << "running under " << emulator
            << ": the window test starts the laneclash program under the host's xvfb-run, so it runs "
               "in the host's build";
    if (!onPath("xvfb-run") || !onPath("xdotool"))
        GTEST_SKIP() << "xvfb-run or xdotool is not installed (scripts/install-deps installs both)";
    const fs::path binary = laneclashBinary();
    if (!fs::exists(binary)) GTEST_SKIP() << "the laneclash program is not built at " << binary;

    const fs::path folder = fs::temp_directory_path() / ("laneclash-tutorial-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path shot = folder / "shot.png", output = folder / "output.txt";
    const fs::path assets = fs::path(LANECLASH_SOURCE_DIR) / "assets";

    // The hand presses at 0.5 of the width and 0.30 of the height (from the bottom) and lifts at
    // 0.51 (the GestureDemo in the game scene); X's y runs down.
    const int x = static_cast<int>(0.5f * kWidth);
    const int pressY = static_cast<int>((1.f - 0.30f) * kHeight),
              liftY = static_cast<int>((1.f - 0.51f) * kHeight);
    std::string drag = "xdotool mousemove --window \"$wid\" " + std::to_string(x) + " " +
                       std::to_string(pressY) + " mousedown 1; sleep 0.2; ";
    for (int i = 1; i <= 12; ++i)
        drag += "xdotool mousemove --window \"$wid\" " + std::to_string(x) + " " +
                std::to_string(pressY + (liftY - pressY) * i / 12) + "; sleep 0.05; ";
    drag += "sleep 0.2; xdotool mouseup 1; ";

    // shot N: ask the game for its next frame and wait until the file is whole.
    const std::string script =
        "shot() { kill -USR1 $pid; i=0; while [ ! -s " + quoted(folder) +
        "/shot-$1.png ] && [ $i -lt 100 ]; do " + "sleep 0.1; i=$((i+1)); done; sleep 0.3; }\n" +
        quoted(binary) + " --assets " + quoted(assets) + " --data-dir " + quoted(folder / "save") +
        " --size 540x960 --screenshot " + quoted(shot) + " > " + quoted(output) + " 2>&1 & pid=$!\n" +
        "wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Laneclash$' | head -n 1)\n" +
        // Tap to play, again each second until the level has started: on a loaded machine the
        // scene may still be loading when the window shows.
        "i=0; until grep -q 'analytics: start level-start-1' " + quoted(output) + " || [ $i -gt 30 ]; do " +
        "sleep 1; xdotool mousemove --window \"$wid\" 270 480 click 1; i=$((i+1)); done\n" +
        "sleep 1; shot 1\n" +  // running
        // The level logs the pause (a DebuggerObj on its tutorial line).
        "i=0; until grep -q 'tutorial: waiting for a throw' " + quoted(output) + " || [ $i -gt 600 ]; do " +
        "sleep 0.1; i=$((i+1)); done\n" + "sleep 1; shot 2\n" +  // paused
        "sleep 0.6; shot 3\n" +                                  // still paused
        drag + "\n" + "sleep 3; shot 4\n" +                      // the ball has hit
        "sleep 1; shot 5\n" +                                    // running on
        "kill -TERM $pid; wait $pid; echo \"exit $?\" >> " + quoted(output) + "\n";
    std::ofstream(folder / "run.sh") << script;
    const int status = std::system(("timeout 180 xvfb-run -a -s '-screen 0 800x1100x24' sh " +
                                    quoted(folder / "run.sh") + " > /dev/null 2>&1")
                                       .c_str());
    const std::string log = readFile(output);
    ASSERT_EQ(WEXITSTATUS(status), 0) << log;
    EXPECT_NE(log.find("exit 0"), std::string::npos) << log;

    Image shots[6];
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(load(folder / ("shot-" + std::to_string(i) + ".png"), shots[i]))
            << "no shot " << i << "\n"
            << log;

    const Region panel{60, 850, 480, 940};    // the instruction panel, low on the screen
    const Region hand{200, 440, 340, 830};    // where the hand travels
    const Region crowds{400, 300, 530, 700};  // the opponent's crowd and lane
    const Region target{150, 120, 280, 300};  // the tutorial's converting pair, far up the lane

    // Running: no panel, no hand.
    EXPECT_LT(share(shots[1], panel, panelDark), 0.2f);
    EXPECT_LT(share(shots[1], hand, skin), 0.005f);
    // Paused: the panel and the hand show; the hand moves while the crowds stand.
    for (int i : {2, 3}) {
        EXPECT_GT(share(shots[i], panel, panelDark), 0.5f) << "shot " << i;
        EXPECT_GT(share(shots[i], hand, skin), 0.02f) << "shot " << i;
    }
    EXPECT_GT(changed(shots[2], shots[3], hand), 0.01f) << "the hand is animated";
    // While the crowds stand the camera may still settle by a fraction of a pixel, which moves
    // every edge (up to about 0.05 of the region measured on a loaded machine); a pixel of slack
    // leaves about 0.01. A running crowd changes well over 0.05 of it (shots 4 and 5).
    EXPECT_LT(changed(shots[2], shots[3], crowds, 1), 0.02f) << "the crowds stand";
    const float redBefore = share(shots[2], target, red);
    EXPECT_GT(redBefore, 0.05f) << "the target shows its negative gate";
    // After the throw: the panel and the hand are gone, the target converted, the crowds run.
    EXPECT_LT(share(shots[4], panel, panelDark), 0.2f);
    EXPECT_LT(share(shots[4], hand, skin), 0.005f);
    EXPECT_LT(share(shots[4], target, red), redBefore * 0.6f) << "the negative gate gave way";
    EXPECT_GT(changed(shots[4], shots[5], crowds), 0.05f) << "the crowds run again";

    std::error_code ignored;
    if (!HasFailure() && std::getenv("KEEP_SHOTS") == nullptr) fs::remove_all(folder, ignored);
}

}  // namespace
