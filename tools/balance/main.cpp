// laneclash-balance: plays every level K times with seeded bots in worker processes and prints a
// table of how each level plays (see README.md, docs/levels.md).
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>

#include "level_count.h"
#include "level_table.h"
#include "platform/data/asset_paths.h"
#include "plot.h"
#include "worker_pool.h"

namespace {

// Set by SIGINT and SIGTERM: the pool stops its workers and removes their folders before the
// tool exits.
volatile std::sig_atomic_t gStop = 0;
// The handler does nothing but store a `sig_atomic_t`, one of the few things a signal handler may
// do. The pool sees the flag through `stopRequested`, and `main` looks at it again once the pool
// has returned.
void requestStop(int) {
    gStop = 1;
}

// The game program beside this one.
std::filesystem::path besideThisProgram(const char* name) {
    // On Linux the link `/proc/self/exe` names the running program, so the game is found beside it
    // whatever the current directory is. If the link cannot be read, the bare name is returned,
    // and `posix_spawn` takes that relative to the current directory, with no search of PATH.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path(name) : self.parent_path() / name;
}

// `%g` drops trailing zeros and keeps six significant digits: 0.5 gives "0.5" and 1.0 gives "1".
// The same text goes to the workers and into the closing line.
std::string skillText(double skill) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", skill);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 0;
    std::optional<double> skill;
    // `hardware_concurrency` may return 0 when the number of cores is unknown; the `max` turns
    // that into one worker.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string csv, plot, assets, worker;
    uint64_t seed = 1;
    int timeLimit = 600;

    CLI::App cli{"Plays every level of Laneclash K times with seeded bots and prints a table per level."};
    cli.name("laneclash-balance");
    cli.add_option("--runs", runs, "Runs per level")->required()->check(CLI::Range(1, 100000));
    cli.add_option("--skill", skill, "The bot's skill, 0 to 1 (default: the game's)")
        ->check(CLI::Range(0.0, 1.0));
    cli.add_option("--jobs", jobs, "Worker processes at once (default: all cores)")
        ->check(CLI::Range(1, 1024));
    cli.add_option("--seed", seed, "First seed: run r of every level plays seed S + r (default 1)");
    cli.add_option("--csv", csv, "Also write the table to FILE as comma-separated values");
    cli.add_option("--plot", plot, "Draw win rate and margin by level to FILE.png");
    cli.add_option("--assets", assets, "The game's asset folder (as laneclash --assets)");
    cli.add_option("--time-limit", timeLimit, "Seconds a worker may run before it is stopped")
        ->check(CLI::Range(1, 86400));
    cli.add_option("--worker", worker, "Program to run instead of the laneclash beside this one (tests)")
        ->group("");
    // The macro returns from `main` by itself on a bad command line and on --help, so the code
    // below runs only with options that passed their checks.
    CLI11_PARSE(cli, argc, argv);

    std::string problem;
    const std::optional<std::filesystem::path> root = engine::ResolveAssetFolder(assets, problem);
    if (!root) {
        std::cerr << "laneclash-balance: " << problem << "\n";
        return 1;
    }
    const std::optional<int> levels = balance::CountLevels(*root, problem);
    if (!levels) {
        std::cerr << "laneclash-balance: " << problem << "\n";
        return 1;
    }

    // A closed pipe (`| head`) must not end the tool with its workers' folders left behind.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);

    balance::WorkerSetup setup;
    setup.stopRequested = [] { return gStop != 0; };
    setup.program = worker.empty() ? besideThisProgram("laneclash") : std::filesystem::path(worker);
    setup.jobs = jobs;
    setup.timeLimit = std::chrono::seconds(timeLimit);
    // Without --skill nothing is passed and the game's own default holds. This assignment replaces
    // the whole vector, so it must stay ahead of the --assets insert.
    if (skill) setup.extraArguments = {"--skill", skillText(*skill)};
    if (!assets.empty())
        setup.extraArguments.insert(setup.extraArguments.end(), {"--assets", root->string()});

    // Each level plays the same seeds: `--seed 5 --runs 3` gives level 1 seeds 5, 6 and 7, then
    // level 2 seeds 5, 6 and 7. `RunJobs` starts them in this order.
    std::vector<balance::Job> work;
    for (int level = 1; level <= *levels; ++level)
        for (int r = 0; r < runs; ++r) work.push_back({level, seed + static_cast<uint64_t>(r)});

    std::cerr << "laneclash-balance: " << *levels << " levels x " << runs << " runs on " << jobs
              << " workers\n";
    // A plain counter is enough, because `RunJobs` calls the lambda on this same thread.
    size_t done = 0;
    // The counter rewrites its own line with `\r`, which would only clutter a log file, so it is
    // shown on a terminal alone.
    const bool tty = ::isatty(STDERR_FILENO) != 0;
    const auto started = std::chrono::steady_clock::now();
    const std::vector<balance::Outcome> outcomes =
        balance::RunJobs(setup, work, [&](const balance::Outcome& o) {
            ++done;
            if (gStop != 0) return;  // The workers stopped on the way out are no failures.
            if (!o.result)
                std::cerr << "laneclash-balance: level " << o.job.level << " seed " << o.job.seed << ": "
                          << o.problem << "\n";
            else if (tty)
                std::cerr << "\r" << done << "/" << work.size() << std::flush;
        });
    if (tty) std::cerr << "\r";
    // Leaving here keeps a table of partial figures from being printed. 130 is the shell's
    // convention for an end by SIGINT, 128 + 2.
    if (gStop != 0) {
        std::cerr << "laneclash-balance: stopped; every worker's folder is removed\n";
        return 130;
    }

    std::map<int, std::vector<balance::RunResult>> byLevel;
    std::map<int, int> failures;
    int failed = 0;
    for (const balance::Outcome& o : outcomes) {
        if (o.result)
            byLevel[o.job.level].push_back(*o.result);
        else
            ++failures[o.job.level], ++failed;
    }
    // Every level gets a row: `operator[]` makes an empty run list, or a failure count of 0, for a
    // level that has none.
    std::vector<balance::LevelRow> rows;
    for (int level = 1; level <= *levels; ++level)
        rows.push_back(balance::Summarize(level, byLevel[level], failures[level]));

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    balance::PrintTable(rows, std::cout);
    // `std::cout` and `printf` stay in step by default, so this line lands after the table. The
    // temporary string behind `c_str()` lives until the call has ended.
    std::printf("%zu runs in %.1f s%s\n", work.size(), seconds,
                skill ? (", skill " + skillText(*skill)).c_str() : "");

    // Failed runs do not hold back the table, the CSV or the plot; they only make the exit code 1.
    int code = failed > 0 ? 1 : 0;
    if (failed > 0) std::cerr << "laneclash-balance: " << failed << " of " << work.size() << " runs failed\n";
    if (!csv.empty()) {
        std::ofstream out(csv);
        balance::WriteCsv(rows, out);
        // The flush pushes out rows still in the buffer, so a full disk shows here. A file that
        // never opened fails the same test.
        if (!out.flush()) {
            std::cerr << "laneclash-balance: cannot write " << csv << "\n";
            code = 1;
        }
    }
    if (!plot.empty() && !balance::PlotLevels(rows, plot, problem)) {
        std::cerr << "laneclash-balance: no plot: " << problem << "\n";
        code = 1;
    }
    return code;
}
