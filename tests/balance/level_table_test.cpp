// The table's figures: win rate over the runs played, the margin signed from the player's view
// with its sample standard deviation, the median winning margin, skipped runs left out.
#include "level_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using balance::Result;
using balance::RunResult;

RunResult run(Result result, int left, double seconds = 30, int throws = 0) {
    RunResult r;
    r.level = 4;
    r.result = result;
    r.left = left;
    r.seconds = seconds;
    r.throwsPlayer = throws;
    return r;
}

TEST(LevelTableTest, SummarizesTheRunsPlayed) {
    const std::vector<RunResult> runs{run(Result::Win, 3, 30, 4), run(Result::Lose, 2, 40, 6),
                                      run(Result::Win, 5, 26, 2), run(Result::Win, 4, 28, 4),
                                      run(Result::Skipped, 0, 0, 0)};
    const balance::LevelRow row = balance::Summarize(4, runs, 1);
    EXPECT_EQ(row.level, 4);
    EXPECT_EQ(row.played, 4);
    EXPECT_EQ(row.wins, 3);
    EXPECT_EQ(row.skipped, 1);
    EXPECT_EQ(row.failed, 1);
    EXPECT_DOUBLE_EQ(row.winRate, 0.75);
    // Margins +3 -2 +5 +4: mean 2.5, sample variance (0.25 + 20.25 + 6.25 + 2.25) / 3.
    EXPECT_DOUBLE_EQ(row.marginMean, 2.5);
    EXPECT_NEAR(row.marginSpread, std::sqrt(29.0 / 3.0), 1e-12);
    EXPECT_DOUBLE_EQ(row.winMarginMedian, 4);
    EXPECT_DOUBLE_EQ(row.seconds, 31);
    EXPECT_DOUBLE_EQ(row.throwsPlayer, 4);

    std::ostringstream csv;
    balance::WriteCsv({row}, csv);
    EXPECT_NE(csv.str().find("\n4,4,3,1,1,0.7500,2.500,3.109,4.0,31.000,4.000,"), std::string::npos)
        << csv.str();
}

TEST(LevelTableTest, ALevelWithNothingPlayedHasZerosNotNaN) {
    for (const std::vector<RunResult>& runs : {std::vector<RunResult>{}, {run(Result::Skipped, 0)}}) {
        const balance::LevelRow row = balance::Summarize(1, runs, 0);
        EXPECT_EQ(row.played, 0);
        EXPECT_EQ(row.winRate, 0);
        EXPECT_EQ(row.marginMean, 0);
        EXPECT_EQ(row.marginSpread, 0);
        EXPECT_EQ(row.winMarginMedian, 0);
        EXPECT_EQ(row.seconds, 0);
    }
    const balance::LevelRow one = balance::Summarize(1, {run(Result::Lose, 6)}, 0);
    EXPECT_EQ(one.marginMean, -6);
    EXPECT_EQ(one.marginSpread, 0) << "one run has no spread";
}

}  // namespace
