/*
 * Runs the jobs as child processes from a single thread that starts, polls and collects them in
 * one loop. `start` makes a folder and spawns a worker into a `Running`; once `waitpid` reports
 * its end, `finish` reads its output, removes the folder and fills the `Outcome`. Outcomes are
 * laid out in job order from the beginning and reached by index, so the order in which workers end
 * does not matter. A kill only sends the signal: the worker still goes through `waitpid` and
 * `finish` like one that ended by itself.
 */
#include "worker_pool.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

// Handed to `posix_spawn` so that workers inherit this program's environment.
extern char** environ;

namespace balance {

namespace {

// `index` is the job's place in both `jobs` and `outcomes`. `killed` is set only by the time
// limit, which lets `exitProblem` tell a time-out from another death by signal.
struct Running {
    size_t index = 0;
    pid_t pid = -1;
    std::filesystem::path folder;
    std::chrono::steady_clock::time_point deadline;
    bool killed = false;
};

// A file that cannot be opened reads as empty text, which `FindRunLine` then reports as having no
// result line.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The last two non-empty lines of a worker's error output joined, to say why it failed (a
// command-line error is followed by a line pointing at --help).
std::string lastLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    if (lines.empty()) return {};
    return lines.size() == 1 ? lines.back() : lines[lines.size() - 2] + " / " + lines.back();
}

// The time-out comes first because such a worker has also died of a signal, and the limit is the
// more useful reason. An empty string means a normal exit with status 0.
std::string exitProblem(int status, bool timedOut, std::chrono::seconds limit) {
    if (timedOut) return "the worker ran longer than " + std::to_string(limit.count()) + " s and was stopped";
    if (WIFSIGNALED(status)) return "the worker was killed by signal " + std::to_string(WTERMSIG(status));
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        return "the worker exited with " + std::to_string(WEXITSTATUS(status));
    return {};
}

// Starts one worker; false with `problem` set when it could not start.
bool start(const WorkerSetup& setup, const Job& job, Running& run, std::string& problem) {
    // `mkdtemp` replaces the six X characters in place, so the string must be writable, and
    // afterwards it holds the real folder name.
    std::string pattern = (setup.tempRoot / "laneclash-balance-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        problem =
            "cannot make a temporary folder in " + setup.tempRoot.string() + ": " + std::strerror(errno);
        return false;
    }
    run.folder = pattern;
    const std::filesystem::path data = run.folder / "data";
    std::filesystem::create_directory(data);
    std::vector<std::string> args{setup.program.string(),
                                  "--headless",
                                  "--autoplay",
                                  "--level",
                                  std::to_string(job.level),
                                  "--levels",
                                  "1",
                                  "--seed",
                                  std::to_string(job.seed),
                                  "--fixed-dt",
                                  "0.0166667",
                                  "--data-dir",
                                  data.string()};
    args.insert(args.end(), setup.extraArguments.begin(), setup.extraArguments.end());
    // `argv` points into the strings of `args`, so `args` must be complete before this loop and
    // stay unchanged until the spawn. The closing null marks the end of the vector.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = (run.folder / "out.txt").string();
    const std::string err = (run.folder / "err.txt").string();
    // With /dev/null as input a worker cannot wait for the terminal. Output goes to files rather
    // than pipes, so a worker that prints a lot never blocks on a full pipe while the loop is not
    // reading.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    const int code = posix_spawn(&run.pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // `posix_spawn` returns the error number itself, so the message is made from `code` and not
    // from `errno`. No `Running` is kept after a failure, so the folder has to be removed here.
    if (code != 0) {
        problem = "cannot start " + args[0] + ": " + std::strerror(code);
        std::error_code ignored;
        std::filesystem::remove_all(run.folder, ignored);
        return false;
    }
    run.deadline = std::chrono::steady_clock::now() + setup.timeLimit;
    return true;
}

// What an ended worker left: its result, or why there is none. Removes its folder.
void finish(const WorkerSetup& setup, const Running& run, int status, Outcome& outcome) {
    // Both files must be read before `remove_all` deletes the folder they are in.
    const std::string output = readFile(run.folder / "out.txt");
    const std::string errors = readFile(run.folder / "err.txt");
    std::error_code ignored;
    std::filesystem::remove_all(run.folder, ignored);

    std::string lineProblem;
    std::optional<RunResult> result = FindRunLine(output, lineProblem);
    std::string problem = exitProblem(status, run.killed, setup.timeLimit);
    // The two reasons are joined into one sentence. Exit status 1 without a line gives "the worker
    // exited with 1 and printed no result line (level=...)"; status 0 gives "the worker printed no
    // result line (level=...)".
    if (!result) problem += (problem.empty() ? "the worker printed " : " and printed ") + lineProblem;
    // An empty `problem` here implies that `result` holds a value, since the line above would have
    // filled it otherwise. A result line from a worker that exited non-zero is not used.
    if (problem.empty() && result->level != outcome.job.level)
        problem = "the worker played level " + std::to_string(result->level) + " instead";
    if (problem.empty()) {
        outcome.result = result;
        return;
    }
    if (const std::string why = lastLines(errors); !why.empty())
        problem += " (last error output: " + why + ")";
    outcome.problem = problem;
}

}  // namespace

std::vector<Outcome> RunJobs(const WorkerSetup& setup, const std::vector<Job>& jobs,
                             const std::function<void(const Outcome&)>& progress) {
    std::vector<Outcome> outcomes(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) outcomes[i].job = jobs[i];
    std::vector<Running> running;
    size_t next = 0;
    const auto report = [&](size_t index) {
        if (progress) progress(outcomes[index]);
    };
    bool stopping = false;
    while (next < jobs.size() || !running.empty()) {
        if (!stopping && setup.stopRequested && setup.stopRequested()) {
            stopping = true;
            // The loop goes on after this until each of these workers has been collected and its
            // folder removed. Jobs not yet started are marked without a call to `progress`.
            for (Running& run : running) ::kill(run.pid, SIGKILL);
            for (; next < jobs.size(); ++next) outcomes[next].problem = "not run";
        }
        // At least one worker is allowed even if `setup.jobs` is 0 or less, as otherwise the loop
        // would never get on. A job that fails to start takes no slot, so the next one is tried at
        // once.
        while (!stopping && next < jobs.size() &&
               static_cast<int>(running.size()) < std::max(1, setup.jobs)) {
            Running run;
            run.index = next;
            if (start(setup, jobs[next], run, outcomes[next].problem))
                running.push_back(std::move(run));
            else
                report(next);
            ++next;
        }
        // Nothing runs when every start failed or after a stop; `waitpid` would then only report
        // that there are no children.
        if (running.empty()) continue;
        int status = 0;
        // `WNOHANG` returns 0 at once while children are still running, which leaves time for the
        // deadline and stop checks. The -1 collects any child of this process, not just those in
        // `running`.
        const pid_t ended = ::waitpid(-1, &status, WNOHANG);
        if (ended < 0 && errno == ECHILD) {  // Reaped elsewhere: nothing of theirs is left to read.
            for (Running& run : running) {
                outcomes[run.index].problem = "the worker vanished";
                report(run.index);
            }
            running.clear();
            continue;
        }
        if (ended > 0) {
            for (auto it = running.begin(); it != running.end(); ++it) {
                if (it->pid != ended) continue;
                finish(setup, *it, status, outcomes[it->index]);
                report(it->index);
                // `erase` invalidates `it`, so the outcome is filled and reported before it, and
                // the loop is left right after.
                running.erase(it);
                break;
            }
            // Goes round again without the pause, so that several workers that ended together are
            // collected, and their slots filled, without delay.
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        for (Running& run : running)
            if (!run.killed && now > run.deadline) {
                ::kill(run.pid, SIGKILL);
                // Keeps the signal from being sent again on each pass until the worker is
                // collected.
                run.killed = true;
            }
        // Reached only when no worker had ended; the short pause keeps the polling from using up a
        // core.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return outcomes;
}

}  // namespace balance
