/*
 * Formats one played level as a single line of text, with the result enumerator turned into its
 * lowercase word.
 */
#include "flow/level_line.h"

#include <cstdio>

namespace {

const char* ResultName(LevelLine::Result result) {
    switch (result) {
        case LevelLine::Result::Win:
            return "win";
        case LevelLine::Result::Lose:
            return "lose";
        case LevelLine::Result::Skipped:
            return "skipped";
    }
    // Reached only by a value outside the enumerators; leaving out a default case lets compilers
    // warn when a new result is not handled.
    return "lose";
}

}  // namespace

std::string FormatLevelLine(const LevelLine& line) {
    char text[256];
    // Output is cut at 255 characters plus the terminator, and seconds are rounded to two
    // decimals, so 31.416 prints as 31.42.
    std::snprintf(text, sizeof text,
                  "level=%d result=%s player=%d opponent=%d left=%d time_s=%.2f throws_player=%d "
                  "hits_player=%d throws_opponent=%d hits_opponent=%d",
                  line.level, ResultName(line.result), line.player, line.opponent, line.left, line.seconds,
                  line.playerThrows.throws, line.playerThrows.hits, line.opponentThrows.throws,
                  line.opponentThrows.hits);
    return text;
}
