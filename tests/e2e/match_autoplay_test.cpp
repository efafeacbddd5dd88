// The `--autoplay` bot on the shipped game scene: it starts the match through the tap-to-play
// control, plays it to its end, waits for the end screen and reports the result.
#include "flow/match_autoplay.h"

#include <sstream>

#include "e2e/engine_run.h"

namespace {

class MatchAutoplayTest : public e2e::EngineRun {
protected:
    MatchAutoplayTest() : EngineRun(std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets") {}
};

TEST_F(MatchAutoplayTest, PlaysAMatchToItsEndScreenAndReportsTheResult) {
    Load();
    ASSERT_FALSE(HasFatalFailure());
    MatchAutoplay bot;
    uint64_t frame = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            bot.beforeFrame(frame++, systems->script);
            return bot.finished();
        },
        120.f));
    EXPECT_TRUE(level->IsGameEnd);
    EXPECT_TRUE(Shown("LevelCompletePanel") || Shown("LevelFailPanel")) << "the end screen has shown";

    std::ostringstream report;
    bot.report(report);
    const std::string ending = Shown("LevelCompletePanel") ? "level-complete-1" : "level-fail-1";
    EXPECT_EQ(report.str().rfind("autoplay: " + ending + " (player's crowd ", 0), 0u) << report.str();
}

}  // namespace
