// The worker's result line: well-formed lines in any key order, and malformed ones reported
// with what is wrong rather than read as a result.
#include "run_line.h"

#include <gtest/gtest.h>

namespace {

using balance::FindRunLine;
using balance::ParseRunLine;
using balance::Result;

constexpr const char* kWin =
    "level=3 result=win player=14 opponent=9 left=5 time_s=31.25 throws_player=7 hits_player=5 "
    "throws_opponent=4 hits_opponent=2";

TEST(RunLineTest, ReadsEveryFieldInAnyOrderAmongOtherKeys) {
    std::string problem;
    const auto r = ParseRunLine(kWin, problem);
    ASSERT_TRUE(r) << problem;
    EXPECT_EQ(r->level, 3);
    EXPECT_EQ(r->result, Result::Win);
    EXPECT_EQ(r->player, 14);
    EXPECT_EQ(r->opponent, 9);
    EXPECT_EQ(r->left, 5);
    EXPECT_DOUBLE_EQ(r->seconds, 31.25);
    EXPECT_EQ(r->throwsPlayer, 7);
    EXPECT_EQ(r->hitsPlayer, 5);
    EXPECT_EQ(r->throwsOpponent, 4);
    EXPECT_EQ(r->hitsOpponent, 2);

    const auto shuffled = ParseRunLine(
        "hits_opponent=0 seed=12 result=skipped level=1 left=0 player=0 opponent=0 time_s=0 throws_player=0 "
        "hits_player=0 throws_opponent=0  ",
        problem);
    ASSERT_TRUE(shuffled) << problem;
    EXPECT_EQ(shuffled->result, Result::Skipped);

    const auto found =
        FindRunLine(std::string("laneclash: bot ready\n") + kWin + "\r\nlaneclash: 900 frames\n", problem);
    ASSERT_TRUE(found) << problem;
    EXPECT_EQ(found->left, 5);
}

TEST(RunLineTest, ReportsMalformedLines) {
    const std::string base = kWin;
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = base;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const struct {
        std::string line;
        const char* problem;
    } cases[] = {
        {replaced("result=win", "result=draw"), "result=draw is not win, lose or skipped"},
        {replaced(" left=5", ""), "no left="},
        {replaced("left=5", "left=-1"), "left=-1 is not a whole number"},
        {replaced("player=14", "player=14x"), "player=14x is not a whole number"},
        {replaced("player=14", "player=99999999999"), "is not a whole number"},
        {replaced("time_s=31.25", "time_s=nan"), "time_s=nan is not a number of seconds"},
        {replaced("time_s=31.25", "time_s="), "time_s= is not a number of seconds"},
        {replaced("level=3", "level=0"), "level=0 is not a level"},
        {base + " left=6", "\"left\" appears twice"},
        {base + " garbage", "\"garbage\" is not key=value"},
        {base + " =4", "\"=4\" is not key=value"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(ParseRunLine(c.line, problem)) << c.line;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.line << "\n  got: " << problem;
    }
    std::string problem;
    EXPECT_FALSE(FindRunLine("laneclash: 10 frames\n", problem));
    EXPECT_NE(problem.find("no result line"), std::string::npos);
    EXPECT_FALSE(FindRunLine("level=3 result=win\n", problem));
    EXPECT_NE(problem.find("a malformed result line \"level=3 result=win\""), std::string::npos) << problem;
}

}  // namespace
