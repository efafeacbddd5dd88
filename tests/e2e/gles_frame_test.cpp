// The shaders a phone runs: the laneclash program opens an OpenGL ES 3.0 context under a virtual X
// display (Mesa provides one), the renderer and the interface build their shaders for it, and a
// frame of the game in play is checked by regions (both crowds' figures, the track, the grass) and
// against the same frame drawn on desktop OpenGL. Skipped where Xvfb is not installed and under an
// emulator.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "support/emulation.h"

namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

struct Rgb {
    int r, g, b;
};

struct Frame {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::string log;
    Rgb at(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
    // Share of the pixels in the rectangle (fractions of the frame) that pass `test`.
    template <class Test>
    double share(double left, double top, double right, double bottom, Test test) const {
        int hits = 0, all = 0;
        for (int y = static_cast<int>(top * height); y < static_cast<int>(bottom * height); ++y)
            for (int x = static_cast<int>(left * width); x < static_cast<int>(right * width); ++x, ++all)
                if (test(at(x, y))) ++hits;
        return all == 0 ? 0.0 : static_cast<double>(hits) / all;
    }
};

// Three seconds into level 1 with the bot playing (it taps to play), seeded, at phone size.
// Fails the test (and leaves the frame empty) when the program fails.
Frame RunTheGame(const fs::path& binary, const fs::path& folder, bool gles) {
    const std::string name = gles ? "gles" : "desktop";
    const fs::path shot = folder / (name + ".png"), output = folder / (name + ".txt");
    const std::string command =
        "timeout 120 xvfb-run -a -s '-screen 0 600x1000x24' " + Quoted(binary) + (gles ? " --gles" : "") +
        " --assets " + Quoted(fs::path(LANECLASH_SOURCE_DIR) / "assets") + " --data-dir " +
        Quoted(folder / (name + "-data")) +
        " --size 540x960 --frames 180 --fixed-dt 0.0166667 --seed 1 --autoplay --screenshot " + Quoted(shot) +
        " > " + Quoted(output) + " 2>&1";
    const int status = std::system(command.c_str());
    Frame frame;
    std::stringstream log;
    log << std::ifstream(output).rdbuf();
    frame.log = log.str();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << frame.log;
    int channels = 0;
    unsigned char* data = stbi_load(shot.c_str(), &frame.width, &frame.height, &channels, 3);
    EXPECT_NE(data, nullptr) << "no screenshot:\n" << frame.log;
    if (data == nullptr) return Frame{};
    frame.rgb.assign(data, data + static_cast<size_t>(frame.width) * frame.height * 3);
    stbi_image_free(data);
    return frame;
}

TEST(GlesFrame, TheGameDrawsItsFrameWithTheOpenGLES3Shaders) {
    if (const std::string emulator = testing_support::Emulator(); !emulator.empty())
        GTEST_SKIP()
            << "running under " << emulator
            << ": xvfb-run would start the laneclash program natively, so this runs in the host's build";
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
    const fs::path binary = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "laneclash";
    if (!fs::exists(binary)) GTEST_SKIP() << "the laneclash program is not built at " << binary;

    const fs::path folder = fs::temp_directory_path() / ("laneclash-gles-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const Frame es = RunTheGame(binary, folder, true);
    const Frame desktop = RunTheGame(binary, folder, false);
    fs::remove_all(folder);
    ASSERT_FALSE(es.rgb.empty());
    ASSERT_FALSE(desktop.rgb.empty());
    EXPECT_NE(es.log.find("Renderer: OpenGL ES 3"), std::string::npos)
        << "the game drew on an OpenGL ES 3 context:\n"
        << es.log;
    EXPECT_EQ(es.log.find("does not compile"), std::string::npos) << es.log;
    ASSERT_EQ(es.width, 540);
    ASSERT_EQ(es.height, 960);

    // The regions of the frame. The camera looks down the track from behind the crowds: the
    // player's blue crowd runs in the left lane, the light grey track fills the bottom between
    // green grass at the edges. (The track ends at a wall, so this view has no sky: the sky
    // shader's ES build is checked in GLRenderTest's ES case.)
    const auto blueFigure = [](Rgb c) { return c.b > 120 && c.b > 2 * c.r && c.b > c.g + 40; };
    const auto redFigure = [](Rgb c) { return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b; };
    const auto track = [](Rgb c) {
        return c.r > 160 && c.g > 160 && c.b > 160 && std::abs(c.r - c.b) < 20 && std::abs(c.r - c.g) < 20;
    };
    const auto grass = [](Rgb c) { return c.g > c.r + 30 && c.g > c.b + 30; };
    EXPECT_GT(es.share(0.0, 0.15, 0.5, 0.85, blueFigure), 0.003) << "the player's crowd is on screen";
    EXPECT_GT(es.share(0.5, 0.15, 1.0, 0.85, redFigure), 0.003) << "the opponent's crowd is on screen";
    EXPECT_GT(es.share(0.0, 0.8, 1.0, 1.0, track), 0.3) << "the track fills the bottom";
    EXPECT_GT(es.share(0.0, 0.4, 0.1, 0.6, grass), 0.5) << "grass beside the track";

    // The same run on desktop OpenGL draws the same frame: the ES build of the shaders loses
    // nothing (both run on Mesa here; small differences of rounding are allowed).
    int differing = 0;
    for (int y = 0; y < es.height; ++y)
        for (int x = 0; x < es.width; ++x) {
            const Rgb a = es.at(x, y), b = desktop.at(x, y);
            if (std::abs(a.r - b.r) > 24 || std::abs(a.g - b.g) > 24 || std::abs(a.b - b.b) > 24) ++differing;
        }
    EXPECT_LT(differing, es.width * es.height / 100) << differing << " pixels differ from the desktop frame";
}

}  // namespace
