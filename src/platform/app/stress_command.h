#pragma once
// `laneclash --headless --stress N`: the crowd-fight workload (crowd_fight.h) with N members a
// crowd on the engine systems of a headless run, timed. Prints the workload's line
//   laneclash N=<N> frames=<F> wall_s=<S> fps=<F/S> survivors=<A>/<B>
// (wall time from the first frame to the end check; spawning excluded) and a second line with
// the spawn time, the peak resident memory of the process and the heap allocations per frame of
// the fight (the physics library's included).

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace engine {

struct StressResult {
    int members = 0;  // Per crowd.
    int frames = 0;
    int firstDeath = 0;
    size_t survivorsA = 0, survivorsB = 0;
    int physicsSteps = 0;  // One per frame.
    double wallSeconds = 0.0;
    double spawnSeconds = 0.0;
    uint64_t allocations = 0;  // During the fight's frames.
    double peakResidentMb = 0.0;
    std::vector<int> deaths;  // See CrowdFight::deaths().
};

// Runs the fight to its end (at most `frameLimit` moves).
StressResult RunStressFight(int membersPerCrowd, int frameLimit = 600);
void PrintStressResult(const StressResult& result, std::ostream& out);

}  // namespace engine
