// The real laneclash window under a virtual X display: the scene with figures, text and an
// interface renders (the screenshot is not blank and shows the button over the 3D frame), and a
// mouse click through X's event queue clicks the button. Skipped where Xvfb is not installed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "support/emulation.h"
#include "test_scene.h"

namespace {

namespace fs = std::filesystem;

bool onPath(const std::string& program) {
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    engine::Color at(int x, int yFromTop) const {
        const unsigned char* p = &rgb[(static_cast<size_t>(yFromTop) * width + x) * 3];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1.f};
    }
};

bool load(const fs::path& file, Image& image) {
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &image.width, &image.height, &channels, 3);
    if (data == nullptr) return false;
    image.rgb.assign(data, data + static_cast<size_t>(image.width) * image.height * 3);
    stbi_image_free(data);
    return true;
}

bool near(const engine::Color& a, const engine::Color& b, float tolerance) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

TEST(Window, RendersTheSceneAndTakesARealClick) {
    if (const std::string emulator = testing_support::Emulator(); !emulator.empty())
        GTEST_SKIP()
            << "running under " << emulator
            << ": the window test starts the laneclash program under the host's xvfb-run, so it runs "
               "in the host's build";
    if (!onPath("xvfb-run") || !onPath("xdotool"))
        GTEST_SKIP() << "xvfb-run or xdotool is not installed (scripts/install-deps installs both); the "
                        "window test needs them";
    const fs::path binary = app_test::laneclashBinary();
    if (!fs::exists(binary)) GTEST_SKIP() << "the laneclash program is not built at " << binary;

    app_test::TempFolder folder("laneclash-window");
    const fs::path assets = folder.path / "assets", save = folder.path / "save";
    const fs::path shot = folder.path / "shot.png", output = folder.path / "output.txt";
    app_test::writeTestAssets(assets);

    // Start the game, wait for its window, click the Play button (X coordinates: y down) until the
    // game logs the click (a slow machine or a sanitizer build may not draw its first frames
    // within a second), then ask the game to quit the way a desktop does (SIGTERM becomes SDL's
    // quit).
    const int clickX = static_cast<int>(app_test::kButtonX) - 60;
    const int clickY = 960 - static_cast<int>(app_test::kButtonY);
    const std::string script =
        quoted(binary) + " --assets " + quoted(assets) + " --data-dir " + quoted(save) + " --screenshot " +
        quoted(shot) + " --log-ui > " + quoted(output) + " 2>&1 & pid=$!; " +
        "wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Laneclash$' | head -n 1); " +
        "for try in $(seq 30); do sleep 1; xdotool mousemove --window \"$wid\" " + std::to_string(clickX) +
        " " + std::to_string(clickY) + " click 1; sleep 1; grep -q 'Canvas/Play clicked' " + quoted(output) +
        " && break; done; kill -TERM $pid; wait $pid; echo \"exit $?\" >> " + quoted(output);
    std::ofstream(folder.path / "run.sh") << script << "\n";
    const int status = std::system(("timeout 120 xvfb-run -a -s '-screen 0 800x1100x24' sh " +
                                    quoted(folder.path / "run.sh") + " > /dev/null 2>&1")
                                       .c_str());
    const std::string log = readFile(output);
    ASSERT_EQ(WEXITSTATUS(status), 0) << log;
    EXPECT_NE(log.find("exit 0"), std::string::npos) << log;
    EXPECT_NE(log.find("UI: Canvas/Play clicked"), std::string::npos)
        << "the click did not reach the button:\n"
        << log;

    Image image;
    ASSERT_TRUE(load(shot, image)) << "no screenshot at " << shot << "\n" << log;
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    // Not blank: a sky, a ground, figures, text and the button make many colours.
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
        colours.insert(image.rgb[i] << 16 | image.rgb[i + 1] << 8 | image.rgb[i + 2]);
    EXPECT_GT(colours.size(), 50u);
    // The blue crowd of figures, and the white count label above it (between the title at the
    // top and the button at the bottom, nothing else there is white).
    int blue = 0, labelWhite = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const engine::Color c = image.at(x, y);
            if (c.b > 2.f * c.r && c.b > 1.3f * c.g && c.b > 0.3f) ++blue;
            if (y > image.height / 4 && y < image.height / 2 && c.r > 0.9f && c.g > 0.9f && c.b > 0.9f)
                ++labelWhite;
        }
    EXPECT_GT(blue, image.width * image.height / 100) << "the figures are on screen";
    EXPECT_GT(labelWhite, 200) << "the crowd's count label is on screen";
    // The interface is drawn over the 3D frame: the button's colour beside its label.
    EXPECT_TRUE(near(image.at(clickX, clickY), app_test::kButtonColor, 0.05f));
    // The sky behind the scene at the top corner.
    EXPECT_TRUE(near(image.at(5, 5), engine::Color{0.55f, 0.75f, 0.95f, 1.f}, 0.05f));
}

}  // namespace
