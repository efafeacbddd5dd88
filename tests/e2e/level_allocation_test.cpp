// A shipped level allocates nothing on the heap in a steady frame (the physics library's
// allocations counted too): while the crowds run, while the player aims (finger down and
// dragging, the arc redrawn every frame) and while a thrown ball flies. Frames in which objects
// are made (members joining at a gate, a new ball after a throw) are not steady and not counted.
#include <string>
#include <vector>

#include "e2e/engine_run.h"
#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "platform/core/allocation_counter.h"
#include "platform/physics/bullet_allocations.h"

namespace {

class LevelAllocationTest : public e2e::EngineRun {
protected:
    LevelAllocationTest() : EngineRun(std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets") {
        engine::CountBulletAllocations();
    }

    // The newest object's id: it changes in a frame that makes objects.
    engine::ObjectId Newest() const {
        for (auto o = world.objects().rbegin(); o != world.objects().rend(); ++o)
            if (*o != nullptr) return (*o)->id();
        return {};
    }

    // Steps `frames` frames; returns a note for each frame that allocated while no object came.
    std::vector<std::string> StepCounting(int frames, const char* phase) {
        std::vector<std::string> allocating;
        for (int i = 0; i < frames; ++i) {
            const engine::ObjectId newest = Newest();
            const uint64_t before = engine::AllocationCount();
            step();
            const uint64_t made = engine::AllocationCount() - before;
            if (made != 0 && Newest() == newest)
                allocating.push_back(std::string(phase) + " frame " + std::to_string(i) + ": " +
                                     std::to_string(made));
        }
        return allocating;
    }
};

TEST_F(LevelAllocationTest, SteadyFramesOfRunningAimingAndThrowingAllocateNothing) {
    SaveLoad::Save<int>(SaveKeys::_level.Key, 2);
    Load();
    ASSERT_FALSE(HasFatalFailure());
    TapToPlay();
    ASSERT_TRUE(level->IsGamePlaying);
    step(90);  // Both balls wait at their launchers; buffers and pools have their sizes.

    std::vector<std::string> allocating = StepCounting(60, "running");
    const glm::vec2 press{kWidth / 2.f, kHeight * 0.25f};
    systems->script.press(press).nextFrame();
    for (int i = 1; i <= 30; ++i)
        systems->script.moveTo(press + glm::vec2(0.f, kHeight * 0.01f * i)).nextFrame();
    step(2);  // The press shows the arc's dots for the first time.
    for (const std::string& a : StepCounting(29, "aiming")) allocating.push_back(a);
    systems->script.release().nextFrame();
    step(3);  // The release launches the ball and makes the next one.
    for (const std::string& a : StepCounting(40, "throwing")) allocating.push_back(a);
    EXPECT_TRUE(allocating.empty()) << ::testing::PrintToString(allocating);
    EXPECT_FALSE(level->IsGameEnd);
}

}  // namespace
