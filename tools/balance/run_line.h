#pragma once
// The line a worker prints for one level it played (`laneclash --headless --autoplay`):
//   level=N result=win|lose|skipped player=P opponent=O left=L time_s=T throws_player=A
//   hits_player=B throws_opponent=C hits_opponent=D
// `player` and `opponent` are the crowds at the finish line, `left` the members left on the
// winning side after the fight, `time_s` the match length in game seconds. Keys may come in any
// order and other keys are ignored; each of these must appear once with a value in range.

#include <optional>
#include <string>
#include <string_view>

namespace balance {

enum class Result { Win, Lose, Skipped };

struct RunResult {
    int level = 0;
    Result result = Result::Skipped;
    int player = 0;
    int opponent = 0;
    int left = 0;
    double seconds = 0;
    int throwsPlayer = 0;
    int hitsPlayer = 0;
    int throwsOpponent = 0;
    int hitsOpponent = 0;
};

// The result of one line, or none with `problem` saying what is wrong with it.
std::optional<RunResult> ParseRunLine(std::string_view line, std::string& problem);

// The first line of `output` that starts with "level=", parsed; none with `problem` set when no
// line does or that line is malformed.
std::optional<RunResult> FindRunLine(std::string_view output, std::string& problem);

}  // namespace balance
