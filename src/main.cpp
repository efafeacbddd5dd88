// The laneclash command: plays the game, or validates data (`laneclash validate`).
#include <CLI/CLI.hpp>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

int main(int argc, char** argv) {
    CLI::App cli{"Laneclash: lead your crowd down the lane, throw, and win the final fight."};
    bool headless = false;
    int frames = -1;
    float fixedDt = 0.f;
    int64_t seed = -1;
    cli.add_flag("--headless", headless, "Run without window or sound devices");
    cli.add_option("--frames", frames, "Stop after N frames");
    cli.add_option("--fixed-dt", fixedDt, "Use a fixed frame time of S seconds (deterministic run)");
    cli.add_option("--seed", seed, "Seed the random source");
    CLI11_PARSE(cli, argc, argv);

    if (seed >= 0)
        engine::Random::InitState(static_cast<uint64_t>(seed));
    else
        engine::Random::InitFromTime();
    if (!headless) {
        engine::Log::Error("the window is not built yet; run with --headless");
        return 2;
    }
    engine::World world;
    const float dt = fixedDt > 0.f ? fixedDt : 1.f / 60.f;
    for (int i = 0; frames < 0 || i < frames; ++i) world.Step(dt);
    return 0;
}
