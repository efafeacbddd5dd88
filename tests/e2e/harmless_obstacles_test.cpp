// Every shipped level played by the `--autoplay` bot under several seeds: an obstacle kills only
// while it shows as harmful. A harmless one (its aim positive) keeps its harmful parts out of the
// lane, so no member dies to it, however wide the crowd that passes.
#include <string>
#include <tuple>
#include <vector>

#include "e2e/engine_run.h"
#include "e2e/shipped_levels.h"
#include "flow/match_autoplay.h"
#include "match/obstacle.h"
#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "platform/core/random.h"

namespace {

class HarmlessObstaclesTest : public e2e::EngineRun,
                              public ::testing::WithParamInterface<std::tuple<int, uint64_t>> {
protected:
    HarmlessObstaclesTest() : EngineRun(std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets") {}

    struct Seen {
        engine::Ref<Obstacle> obstacle;
        bool harmless = false;
        int quantity = 0;
    };
};

TEST_P(HarmlessObstaclesTest, NoMemberDiesToAHarmlessObstacle) {
    const auto [levelNumber, seed] = GetParam();
    SaveLoad::Save<int>(SaveKeys::_level.Key, levelNumber);
    SaveLoad::SaveProgress();
    restart();
    engine::Random::InitState(seed);
    Load();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Shown("Level " + std::to_string(levelNumber)));

    std::vector<Obstacle*> found;
    Find("Level " + std::to_string(levelNumber))->GetComponentsInChildren<Obstacle>(found, true);
    if (found.empty()) GTEST_SKIP() << "level " << levelNumber << " has no obstacle";
    std::vector<Seen> seen;
    for (Obstacle* o : found) seen.push_back({o, o->IsPositive, o->Quantity});

    MatchAutoplay bot;
    uint64_t frame = 0;
    int kills = 0;  // by any obstacle, harmful ones included
    ASSERT_TRUE(RunUntil(
        [&] {
            for (Seen& s : seen) {
                const Obstacle& o = *s.obstacle;
                // A kill in a frame whose start and end both showed the obstacle harmless.
                EXPECT_FALSE(o.Quantity < s.quantity && s.harmless && o.IsPositive)
                    << o.gameObject().name() << " killed " << s.quantity - o.Quantity
                    << " while harmless, frame " << frame;
                kills += s.quantity - o.Quantity;
                s.harmless = o.IsPositive;
                s.quantity = o.Quantity;
            }
            bot.beforeFrame(frame++, systems->script);
            return bot.finished();
        },
        120.f));
    RecordProperty("obstacle_kills", kills);
}

INSTANTIATE_TEST_SUITE_P(LevelsAndSeeds, HarmlessObstaclesTest,
                         ::testing::Combine(::testing::Range(1, e2e::ShippedLevelCount() + 1),
                                            ::testing::Values<uint64_t>(1, 2, 3, 4)));

}  // namespace
