#pragma once
// Plays levels in worker processes, `jobs` at a time. Each worker is the game program started
// with an argument vector (posix_spawn, never a shell):
//   PROGRAM --headless --autoplay --level N --levels 1 --seed S --fixed-dt 0.0166667
//           --data-dir TMP/data [extra arguments]
// in a temporary folder of its own (its data folder, its output) that is removed once the
// worker has ended. A worker that exits non-zero, is killed, runs past the time limit or prints
// no well-formed line for the level it was given is a failure, reported with its level and seed.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "run_line.h"

namespace balance {

struct Job {
    int level = 0;
    uint64_t seed = 0;
};

struct Outcome {
    Job job;
    std::optional<RunResult> result;
    std::string problem;  // Why there is no result.
};

struct WorkerSetup {
    std::filesystem::path program;
    std::vector<std::string> extraArguments;  // --skill X, --assets D
    int jobs = 1;
    std::chrono::seconds timeLimit{600};
    std::filesystem::path tempRoot = std::filesystem::temp_directory_path();
    // Asked between looks at the workers; once true the running workers are stopped, their
    // folders removed, and the jobs not yet started are left with the problem "not run".
    std::function<bool()> stopRequested;
};

// The outcomes in the order of `jobs`. `progress` (may be empty) hears of each one as it ends.
std::vector<Outcome> RunJobs(const WorkerSetup& setup, const std::vector<Job>& jobs,
                             const std::function<void(const Outcome&)>& progress = {});

}  // namespace balance
