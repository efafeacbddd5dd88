// A stand-in for the game as laneclash-balance runs it: reads --level, --seed and --data-dir,
// insists on a fresh data folder of its own, and prints a result line made from the level and
// seed. Level 2 goes wrong on purpose: seed 3 exits 3 without a line, seed 4 prints a malformed
// one. Seed 99 never ends.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    int level = 0;
    long seed = 0;
    std::filesystem::path data;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string key = argv[i];
        if (key == "--level") level = std::stoi(argv[i + 1]);
        if (key == "--seed") seed = std::stol(argv[i + 1]);
        if (key == "--data-dir") data = argv[i + 1];
    }
    if (data.empty() || !std::filesystem::is_empty(data)) {
        std::fprintf(stderr, "the data folder is not a fresh one\n");
        return 4;
    }
    std::ofstream(data / "save.json") << "{}";
    std::printf("laneclash: starting\n");
    if (seed == 99) std::this_thread::sleep_for(std::chrono::hours(1));
    if (level == 2 && seed == 3) {
        std::fprintf(stderr, "the worker broke\n");
        return 3;
    }
    if (level == 2 && seed == 4) {
        std::printf(
            "level=2 result=draw player=1 opponent=1 left=0 time_s=30 throws_player=0 hits_player=0 "
            "throws_opponent=0 hits_opponent=0\n");
        return 0;
    }
    // Odd seeds win by seed + 2, even ones lose by seed.
    const bool win = seed % 2 == 1;
    std::printf(
        "level=%d result=%s player=%ld opponent=%ld left=%ld time_s=%ld.5 throws_player=%ld "
        "hits_player=%ld throws_opponent=%d hits_opponent=%d\n",
        level, win ? "win" : "lose", seed + 10, seed + 8, win ? seed + 2 : seed, 20 + seed, seed * 2, seed,
        level, level - 1);
    std::printf("laneclash: 1000 frames\n");
    return 0;
}
