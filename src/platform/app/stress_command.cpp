#include "platform/app/stress_command.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <ostream>

#include "platform/app/crowd_fight.h"
#include "platform/app/engine_systems.h"
#include "platform/core/allocation_counter.h"
#include "platform/core/world.h"
#include "platform/physics/bullet_allocations.h"
#include "platform/physics/physics_world.h"

namespace engine {

namespace {

double PeakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB on Linux.
}

// Counts the physics steps, to show there is exactly one per frame.
class StepCounter final : public System {
public:
    int steps = 0;
    void onFixedStep(float) override { ++steps; }
};

}  // namespace

StressResult RunStressFight(int membersPerCrowd, int frameLimit) {
    using Clock = std::chrono::steady_clock;
    CountBulletAllocations();
    StressResult r;
    r.members = membersPerCrowd;
    const auto spawnStart = Clock::now();
    World world;
    EngineSystems systems(world, true, 540, 960, {}, PhysicsSettings{4 * membersPerCrowd});
    StepCounter counter;
    world.addSystem(&counter);
    // The workload's own step, whatever the project settings say: one physics step a frame.
    Time::setFixedDeltaTime(CrowdFight::kStep);
    {
        CrowdFight fight(world, *systems.physics, membersPerCrowd, frameLimit);
        world.Step(0.f);  // Start runs; no physics step in zero time.
        const auto start = Clock::now();
        const uint64_t before = AllocationCount();
        while (!fight.over()) world.Step(CrowdFight::kStep);
        const auto end = Clock::now();
        r.allocations = AllocationCount() - before;
        r.wallSeconds = std::chrono::duration<double>(end - start).count();
        r.spawnSeconds = std::chrono::duration<double>(start - spawnStart).count();
        r.frames = fight.frames();
        r.firstDeath = fight.firstDeath();
        r.survivorsA = fight.survivors(0);
        r.survivorsB = fight.survivors(1);
        r.deaths = fight.deaths();
        // The step that found the fight over made no move.
        r.physicsSteps = counter.steps - 1;
    }
    r.peakResidentMb = PeakResidentMb();
    world.removeSystem(&counter);
    world.Clear();
    return r;
}

void PrintStressResult(const StressResult& r, std::ostream& out) {
    char line[256];
    const double fps = r.wallSeconds > 0.0 ? r.frames / r.wallSeconds : 0.0;
    std::snprintf(line, sizeof line, "laneclash N=%d frames=%d wall_s=%.3f fps=%.1f survivors=%zu/%zu\n",
                  r.members, r.frames, r.wallSeconds, fps, r.survivorsA, r.survivorsB);
    out << line;
    std::snprintf(line, sizeof line,
                  "laneclash spawn_s=%.3f peak_rss_mb=%.1f allocs_per_frame=%.1f first_death_frame=%d "
                  "physics_steps=%d\n",
                  r.spawnSeconds, r.peakResidentMb,
                  r.frames > 0 ? static_cast<double>(r.allocations) / r.frames : 0.0, r.firstDeath,
                  r.physicsSteps);
    out << line;
}

}  // namespace engine
