#pragma once
// One level played by the `--autoplay` bot, as it prints it: one line of key=value fields that
// tools read (the balance report parses it), so the order and the names stay as they are:
//
//   level=2 result=win player=14 opponent=9 left=5 time_s=31.42 throws_player=6 hits_player=4
//   throws_opponent=3 hits_opponent=2
//
// (one line). `player` and `opponent` are the crowds' sizes as the player's crowd crosses the
// finish line, `left` the members left on the winning side when the fight is over (0 for a tie
// or a skipped level), `time_s` the game seconds from the tap to play to the end of the fight.

#include <string>

#include "throwing/throw_tally.h"

struct LevelLine {
    enum class Result { Win, Lose, Skipped };

    int level = 0;
    Result result = Result::Lose;
    int player = 0;
    int opponent = 0;
    int left = 0;
    double seconds = 0.0;
    SideTally playerThrows;
    SideTally opponentThrows;
};

// The line, without its newline.
std::string FormatLevelLine(const LevelLine& line);
