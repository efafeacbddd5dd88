/*
 * Turns a worker's text output into a `RunResult`. `FindRunLine` picks the first line that begins
 * with "level=" and hands it to `ParseRunLine`, which first splits it into a map of keys and
 * values and then converts the required ones. The first problem met ends the parse with no result
 * and a message, to which `FindRunLine` adds the offending line.
 */
#include "run_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

namespace balance {

namespace {

// Goes in step with the `counts` array in `ParseRunLine`: entry i here names the field that entry
// i there points to, so both must change together.
constexpr const char* kCountKeys[] = {"level",         "player",      "opponent",        "left",
                                      "throws_player", "hits_player", "throws_opponent", "hits_opponent"};

// `from_chars` refuses empty text and values too big for an int. The test on `end` refuses
// leftovers such as "12x", and the last test refuses "-3".
bool parseCount(std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// `strtod` needs a terminated string, which a view does not promise, hence the copy. It also
// accepts "inf" and "nan" and turns "1e999" into infinity; `isfinite` refuses all three.
bool parseSeconds(std::string_view text, double& out) {
    const std::string copy(text);
    char* end = nullptr;
    out = std::strtod(copy.c_str(), &end);
    return !copy.empty() && end == copy.c_str() + copy.size() && std::isfinite(out) && out >= 0;
}

}  // namespace

std::optional<RunResult> ParseRunLine(std::string_view line, std::string& problem) {
    std::map<std::string, std::string, std::less<>> fields;
    size_t at = 0;
    while (at < line.size()) {
        // With no space left, `find` gives `npos` and the `min` makes that the line's end, so the
        // last word is still taken. Two spaces in a row give an empty word, which is passed over.
        const size_t space = std::min(line.find(' ', at), line.size());
        const std::string_view word = line.substr(at, space - at);
        at = space + 1;
        if (word.empty()) continue;
        const size_t eq = word.find('=');
        if (eq == std::string_view::npos || eq == 0) {
            problem = "\"" + std::string(word) + "\" is not key=value";
            return std::nullopt;
        }
        // `emplace` leaves an existing key alone and returns false in `second`. This refuses a
        // repeated key even when it is one that is otherwise ignored.
        if (!fields.emplace(std::string(word.substr(0, eq)), std::string(word.substr(eq + 1))).second) {
            problem = "\"" + std::string(word.substr(0, eq)) + "\" appears twice";
            return std::nullopt;
        }
    }
    // The pointer leads into `fields`, which must not change while it is in use.
    const auto value = [&](const char* key) -> const std::string* {
        const auto it = fields.find(key);
        if (it == fields.end()) problem = std::string("no ") + key + "=";
        return it == fields.end() ? nullptr : &it->second;
    };

    RunResult r;
    int* counts[] = {&r.level,        &r.player,     &r.opponent,       &r.left,
                     &r.throwsPlayer, &r.hitsPlayer, &r.throwsOpponent, &r.hitsOpponent};
    for (size_t i = 0; i < std::size(kCountKeys); ++i) {
        const std::string* text = value(kCountKeys[i]);
        if (text == nullptr) return std::nullopt;
        if (!parseCount(*text, *counts[i])) {
            problem = std::string(kCountKeys[i]) + "=" + *text + " is not a whole number of 0 or more";
            return std::nullopt;
        }
    }
    const std::string* seconds = value("time_s");
    if (seconds == nullptr) return std::nullopt;
    if (!parseSeconds(*seconds, r.seconds)) {
        problem = "time_s=" + *seconds + " is not a number of seconds";
        return std::nullopt;
    }
    const std::string* result = value("result");
    if (result == nullptr) return std::nullopt;
    if (*result == "win")
        r.result = Result::Win;
    else if (*result == "lose")
        r.result = Result::Lose;
    else if (*result == "skipped")
        r.result = Result::Skipped;
    else {
        problem = "result=" + *result + " is not win, lose or skipped";
        return std::nullopt;
    }
    // `parseCount` has already refused negative numbers, so only 0 can get here and the message
    // can be fixed text.
    if (r.level < 1) {
        problem = "level=0 is not a level";
        return std::nullopt;
    }
    return r;
}

std::optional<RunResult> FindRunLine(std::string_view output, std::string& problem) {
    size_t at = 0;
    while (at < output.size()) {
        const size_t end = std::min(output.find('\n', at), output.size());
        std::string_view line = output.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.starts_with("level=")) {
            std::optional<RunResult> r = ParseRunLine(line, problem);
            if (!r) problem = "a malformed result line \"" + std::string(line) + "\": " + problem;
            // The search ends at the first match, good or malformed; a later "level=" line is not
            // tried.
            return r;
        }
        at = end + 1;
    }
    problem = "no result line (level=...)";
    return std::nullopt;
}

}  // namespace balance
