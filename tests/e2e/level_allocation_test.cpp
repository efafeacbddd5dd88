// A shipped level allocates nothing on the heap in a steady frame (the physics library's
// allocations counted too): while the crowds run, while the player aims (finger down and
// dragging, the arc redrawn every frame) and while a thrown ball flies; frames in which objects
// are made there (members joining at a gate, a new ball after a throw) are not steady and not
// counted. Every frame of the final fight counts, the deaths and their effects included: the
// effects are made on spares made when the level started.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "e2e/engine_run.h"
#include "e2e/shipped_levels.h"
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

    // Every live object's id, sorted. Ids of freed objects are reused with a new generation, so
    // a frame that made an object is told by an id the frame before did not hold.
    std::vector<uint64_t> Ids() const {
        std::vector<uint64_t> ids;
        for (const auto* o : world.objects())
            if (o != nullptr) ids.push_back(uint64_t{o->id().index} << 32 | o->id().generation);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    bool MadeObjects(const std::vector<uint64_t>& before) const {
        const std::vector<uint64_t> after = Ids();
        return !std::includes(before.begin(), before.end(), after.begin(), after.end());
    }

    // Steps `frames` frames; returns a note for each frame that allocated while no object came.
    std::vector<std::string> StepCounting(int frames, const char* phase) {
        std::vector<std::string> allocating;
        for (int i = 0; i < frames; ++i) {
            const std::vector<uint64_t> ids = Ids();
            const uint64_t before = engine::AllocationCount();
            step();
            const uint64_t made = engine::AllocationCount() - before;
            if (made != 0 && !MadeObjects(ids))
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

// The final fight from the moment both crowds attack: the members turn and close in, touching
// pairs die one for one, each death showing its effect. The frame that ends the match (the
// dance, the end screens, the save) is none of the fight's.
struct FightCount {
    bool attacked = false;  // Both crowds reached the fight.
    bool ended = false;     // The fight ended the match.
    int effectFrames = 0;   // Frames that made death effects.
    std::vector<std::string> allocating;
};

class FightAllocationRun : public LevelAllocationTest {
protected:
    FightCount PlayFight(int levelNumber) {
        FightCount count;
        SaveLoad::Save<int>(SaveKeys::_level.Key, levelNumber);
        Load();
        if (HasFatalFailure()) return count;
        TapToPlay();
        count.attacked = RunUntil([&] { return player->IsAttack && opponent->IsAttack; }, 60.f);
        if (!count.attacked) return count;
        for (int frame = 0; !level->IsGameEnd && frame < 1500; ++frame) {
            const std::vector<uint64_t> ids = Ids();
            const uint64_t before = engine::AllocationCount();
            step();
            const uint64_t made = engine::AllocationCount() - before;
            if (level->IsGameEnd) continue;
            count.effectFrames += MadeObjects(ids);
            if (made != 0)
                count.allocating.push_back("fight frame " + std::to_string(frame) + ": " +
                                           std::to_string(made));
        }
        count.ended = level->IsGameEnd;
        return count;
    }
};

TEST_F(FightAllocationRun, EveryFightFrameAllocatesNothingDeathEffectsIncluded) {
    const FightCount count = PlayFight(2);
    ASSERT_TRUE(count.attacked);
    ASSERT_TRUE(count.ended) << "the fight ends the match";
    EXPECT_GT(count.effectFrames, 5) << "deaths over many frames of the fight show their effects";
    EXPECT_TRUE(count.allocating.empty()) << ::testing::PrintToString(count.allocating);
}

// Every shipped level's fight, as its crowds reach it with nobody throwing: counts labels that
// gain a digit, crowds of other sizes and other effects than level 2's.
class EveryLevelsFight : public FightAllocationRun, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevelsFight, AllocatesNothing) {
    const FightCount count = PlayFight(GetParam());
    if (!count.attacked) GTEST_SKIP() << "with nobody throwing, the crowds of this level reach no fight";
    EXPECT_TRUE(count.ended) << "the fight ends the match";
    EXPECT_TRUE(count.allocating.empty()) << ::testing::PrintToString(count.allocating);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelsFight, ::testing::Range(1, e2e::ShippedLevelCount() + 1));

}  // namespace
