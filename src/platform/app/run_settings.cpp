#include "platform/app/run_settings.h"

#include <CLI/CLI.hpp>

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

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    RunSettings& s = result.settings;
    CLI::App cli{"Laneclash: lead your crowd down the lane, throw, and win the final fight."};
    cli.name("laneclash");

    cli.add_flag("--headless", s.headless, "Run without window or sound devices");
    cli.add_option("--frames", s.frames, "Run N frames, then exit")->check(CLI::NonNegativeNumber);
    cli.add_option("--fixed-dt", s.fixedDt, "Use a fixed frame time of S seconds (reproducible runs)")
        ->check(CLI::Range(1e-4, 1.0));
    cli.add_option("--seed", s.seed, "Seed the random source with N")->check(CLI::NonNegativeNumber);
    cli.add_option("--level", s.level, "Start at level N")->check(CLI::Range(1, 1000000));
    cli.add_option("--data-dir", s.dataDir, "Keep the save file and preferences in folder D");
    cli.add_option("--assets", s.assetDir, "Read the game's data from folder D");
    cli.add_option("--scene", s.sceneFile, "Load this scene file instead of the build's first scene");
    cli.add_option("--screenshot", s.screenshot,
                   "Write the frame after start-up (or the last frame of a --frames N run) to F.png");
    cli.add_flag("--autoplay", s.autoplay, "A bot plays through the real input path; prints what happened");
    cli.add_flag("--log-ui", s.logUi, "Log every button click and text entry change");
    cli.add_flag("--gles", s.gles, "Window mode: draw with OpenGL ES 3.0, as on a phone");
    std::string size;
    cli.add_option("--size", size, "Window size in pixels, like 540x960");
    cli.add_option("--max-fps", s.maxFps, "Frame cap (0 = none)")->check(CLI::Range(0, 1000));

    CLI::App* validate =
        cli.add_subcommand("validate", "Check scenes, templates and assets; list every problem");
    validate->add_option("files", s.validateFiles,
                         "Files to check (default: every data file under the asset folder)");
    validate->add_option("--assets", s.assetDir, "The asset folder");

    try {
        cli.parse(argc, argv);
        if (!size.empty()) {
            const std::string problem = parseSize(size, s.width, s.height);
            if (!problem.empty()) throw CLI::ValidationError("--size", problem);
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
