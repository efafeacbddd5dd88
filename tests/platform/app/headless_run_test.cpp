// The app run headless in this process: start-up from an asset folder, the frame count, the
// autoplay hook driving the interface through the input path, and refusing to start on a
// missing scene.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/app.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "test_scene.h"

namespace {

using app_test::TempFolder;

class HeadlessRunTest : public testing::Test {
protected:
    HeadlessRunTest() {
        engine::Log::setConsoleEnabled(false);
        app_test::writeTestAssets(assets.path);
    }
    ~HeadlessRunTest() override { engine::Log::setConsoleEnabled(true); }

    int run(engine::App& app, std::vector<std::string> args) {
        args.insert(args.begin(), {"laneclash", "--headless", "--assets", assets.path.string(), "--data-dir",
                                   save.path.string(), "--fixed-dt", "0.02"});
        std::vector<const char*> argv;
        for (const auto& a : args) argv.push_back(a.c_str());
        testing::internal::CaptureStdout();
        const int code = app.run(static_cast<int>(argv.size()), argv.data());
        output = testing::internal::GetCapturedStdout();
        return code;
    }

    TempFolder assets{"laneclash-assets"};
    TempFolder save{"laneclash-save"};
    engine::LogCapture log;
    std::string output;
};

// Taps the Play button once the game has settled. The app destroys its driver before the run
// returns, so what the tapper saw goes to a flag the test owns.
class TapPlay final : public engine::AutoplayDriver {
public:
    explicit TapPlay(bool& sawPressInGame) : sawPressInGame_(sawPressInGame) {}
    void beforeFrame(uint64_t frame, engine::ScriptedInput& pointer) override {
        if (frame == 5) pointer.tap({app_test::kButtonX, app_test::kButtonY});
        if (frame == 6) sawPressInGame_ = engine::Input::GetMouseButtonDown(0);
        done = frame >= 8;
    }
    bool finished() const override { return done; }
    void report(std::ostream& out) const override { out << "tapper: done\n"; }
    bool done = false;

private:
    bool& sawPressInGame_;
};

TEST_F(HeadlessRunTest, RunsTheFramesAndExitsCleanly) {
    int hookCalls = 0;
    engine::App::Options options;
    options.beforeFirstScene = [&](engine::AppContext& c) {
        ++hookCalls;
        EXPECT_EQ(c.settings.frames, 30);
    };
    options.afterFirstScene = [&](engine::AppContext& c) {
        ++hookCalls;
        EXPECT_NE(c.world.Find("Canvas"), nullptr) << "the scene is loaded when this hook runs";
    };
    engine::App app(std::move(options));
    EXPECT_EQ(run(app, {"--frames", "30"}), 0);
    EXPECT_EQ(hookCalls, 2);
    EXPECT_NE(output.find("laneclash: 30 frames"), std::string::npos) << output;
}

TEST_F(HeadlessRunTest, AutoplayDrivesTheInterfaceThroughTheInputPath) {
    bool madeTapper = false;
    bool sawPressInGame = true;
    engine::App::Options options;
    options.makeAutoplay = [&](engine::AppContext&) {
        madeTapper = true;
        return std::make_unique<TapPlay>(sawPressInGame);
    };
    engine::App app(std::move(options));
    EXPECT_EQ(run(app, {"--autoplay", "--frames", "100"}), 0);
    EXPECT_TRUE(log.contains("UI: Canvas/Play clicked", engine::LogLevel::Info));
    ASSERT_TRUE(madeTapper);
    EXPECT_FALSE(sawPressInGame) << "the press belonged to the button";
    EXPECT_NE(output.find("tapper: done"), std::string::npos) << output;
    EXPECT_NE(output.find("laneclash: 9 frames"), std::string::npos) << "the bot ended the run: " << output;
}

TEST_F(HeadlessRunTest, DefaultAutoplaySwipes) {
    engine::App app({});
    EXPECT_EQ(run(app, {"--autoplay", "--frames", "200"}), 0);
    EXPECT_NE(output.find("autoplay: 2 swipes"), std::string::npos) << output;
}

TEST_F(HeadlessRunTest, RefusesToStartWithoutItsScene) {
    engine::App app({});
    EXPECT_EQ(run(app, {"--frames", "5", "--scene", (assets.path / "Scenes/Missing.scene.json").string()}),
              1);
    EXPECT_TRUE(log.contains("cannot start", engine::LogLevel::Error));
}

TEST_F(HeadlessRunTest, ScreenshotNeedsTheWindow) {
    engine::App app({});
    EXPECT_EQ(run(app, {"--frames", "2", "--screenshot", (save.path / "shot.png").string()}), 1);
    EXPECT_TRUE(log.contains("--screenshot needs the window", engine::LogLevel::Error));
}

TEST_F(HeadlessRunTest, ScreenshotWithoutAFrameIsAnError) {
    engine::App app({});
    EXPECT_EQ(run(app, {"--frames", "0", "--screenshot", (save.path / "shot.png").string()}), 1);
    EXPECT_TRUE(log.contains("was not written: no frame was drawn", engine::LogLevel::Error));
}

}  // namespace
