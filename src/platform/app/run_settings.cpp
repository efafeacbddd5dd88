#include "platform/app/run_settings.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// "540x960" -> 540, 960.
std::string parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    try {
        if (x == std::string::npos) throw std::invalid_argument("no x");
        size_t used = 0;
        const int w = std::stoi(text.substr(0, x), &used);
        if (used != x) throw std::invalid_argument("width");
        const std::string rest = text.substr(x + 1);
        const int h = std::stoi(rest, &used);
        if (used != rest.size()) throw std::invalid_argument("height");
        if (w < 16 || h < 16 || w > 16384 || h > 16384)
            return "window size must be between 16 and 16384 pixels";
        width = w;
        height = h;
        return {};
    } catch (const std::exception&) {
        return "expected WIDTHxHEIGHT, like 540x960";
    }
}

// A value that names something (a file, a folder, a size) cannot be empty: `--scene ''` is a
// mistake, not a request for the default.
const CLI::Validator kNotEmpty(
    [](const std::string& text) { return text.empty() ? std::string("the value is empty") : std::string(); },
    "NOT EMPTY");

// Seconds per frame: a finite number in [1e-4, 1]. CLI11's range check lets NaN through (every
// comparison with it is false), and a NaN frame time would silently fall back to the wall clock.
const CLI::Validator kFrameSeconds(
    [](const std::string& text) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value < 1e-4 ||
            value > 1.0)
            return std::string("expected a number of seconds from 0.0001 to 1, like 0.0166667");
        return std::string();
    },
    "SECONDS");

// The bot's skill: a finite number in [0, 1] (NaN is refused for the same reason as above).
const CLI::Validator kSkill(
    [](const std::string& text) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0.0 ||
            value > 1.0)
            return std::string("expected a number from 0 (never throws) to 1, like 0.6");
        return std::string();
    },
    "SKILL");

// A seed is a whole number from 0 to 2^64 - 1; larger numbers are refused rather than wrapped.
bool parseSeed(const std::string& text, uint64_t& seed) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, seed);
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    RunSettings& s = result.settings;
    CLI::App cli{"Laneclash: lead your crowd down the lane, throw, and win the final fight."};
    cli.name("laneclash");

    cli.add_flag("--headless", s.headless, "Run without window or sound devices");
    cli.add_option("--frames", s.frames, "Run N frames, then exit")->check(CLI::NonNegativeNumber);
    cli.add_option("--fixed-dt", s.fixedDt, "Use a fixed frame time of S seconds (reproducible runs)")
        ->check(kFrameSeconds);
    std::string seed;
    CLI::Option* seedOption = cli.add_option("--seed", seed, "Seed the random source with N (0 to 2^64 - 1)");
    cli.add_option("--level", s.level, "Start at level N")->check(CLI::Range(1, RunSettings::kMaxLevel));
    cli.add_option("--data-dir", s.dataDir, "Keep the save file and preferences in folder D")
        ->check(kNotEmpty);
    cli.add_option("--assets", s.assetDir, "Read the game's data from folder D")->check(kNotEmpty);
    cli.add_option("--scene", s.sceneFile, "Load this scene file instead of the build's first scene")
        ->check(kNotEmpty);
    cli.add_option("--screenshot", s.screenshot,
                   "Write the frame after start-up (or the last frame of a --frames N run) to F.png")
        ->check(kNotEmpty);
    CLI::Option* autoplay = cli.add_flag("--autoplay", s.autoplay,
                                         "A bot plays through the real input path; prints what happened");
    cli.add_option("--levels", s.levels, "With --autoplay: play K levels in a row, one line each")
        ->check(CLI::Range(1, RunSettings::kMaxLevel))
        ->needs(autoplay);
    cli.add_option("--skill", s.skill,
                   "With --autoplay: the bot's skill, 0 (never throws) to 1 (default 0.6)")
        ->check(kSkill)
        ->needs(autoplay);
    cli.add_flag("--watch", s.watch,
                 "Check and reload the scene when a file under the asset folder changes (desktop)");
    cli.add_flag("--log-ui", s.logUi, "Log every button click and text entry change");
    cli.add_flag("--gles", s.gles, "Window mode: draw with OpenGL ES 3.0, as on a phone");
    std::string size;
    CLI::Option* sizeOption = cli.add_option("--size", size, "Window size in pixels, like 540x960");
    cli.add_option("--max-fps", s.maxFps, "Frame cap (0 = none)")->check(CLI::Range(0, 1000));
    cli.add_option("--stress", s.stress,
                   "Run the crowd-fight workload with N members a crowd (headless) and print its cost")
        ->check(CLI::Range(1, 100000));
    // A replay brings its own seed, level, frame times, input and data files; a run that reloads
    // on file edits (--watch) cannot be played again.
    cli.add_option("--record", s.recordFile, "Write what this run needs to play again exactly to FILE")
        ->check(kNotEmpty)
        ->excludes("--watch");
    cli.add_option("--replay", s.replayFile,
                   "Play the run recorded in FILE again, in a temporary data folder")
        ->check(kNotEmpty)
        ->excludes("--record", "--seed", "--level", "--frames", "--fixed-dt", "--data-dir", "--autoplay",
                   "--stress", "--watch");
    cli.add_option("--monkey", s.monkeyFrames,
                   "A random player presses, drags, types and reloads for N frames (in a temporary data "
                   "folder unless --data-dir is given)")
        ->check(CLI::Range(1, 100'000'000))
        ->excludes("--autoplay", "--frames", "--replay", "--stress", "--watch");
    cli.add_flag("--report-memory", s.reportMemory,
                 "Print the resident memory at each scene load and when the run ends (soak runs)");

    CLI::App* validate =
        cli.add_subcommand("validate", "Check scenes, templates and assets; list every problem");
    validate->add_option("files", s.validateFiles,
                         "Files to check (default: every data file under the asset folder)");
    validate->add_option("--assets", s.assetDir, "The asset folder")->check(kNotEmpty);

    try {
        cli.parse(argc, argv);
        if (sizeOption->count() > 0) {
            const std::string problem = parseSize(size, s.width, s.height);
            if (!problem.empty()) throw CLI::ValidationError("--size", problem);
        }
        if (seedOption->count() > 0) {
            uint64_t value = 0;
            if (!parseSeed(seed, value))
                throw CLI::ValidationError("--seed",
                                           "expected a whole number from 0 to 18446744073709551615");
            s.seed = value;
        }
    } catch (const CLI::ParseError& e) {
        result.exitCode = cli.exit(e);
        return result;
    }
    s.validate = validate->parsed();
    result.run = true;
    return result;
}

}  // namespace engine
