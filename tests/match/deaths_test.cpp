// Members of the two crowds dying one for one, and the end of the match that the last death of
// a crowd brings after the finish line.
#include <algorithm>
#include <string>
#include <vector>

#include "match_fixture.h"
#include "persistence/game_manager.h"
#include "platform/services/services.h"

namespace match_test {
namespace {

class DeathTest : public MatchTest {
protected:
    DeathTest() {
        engine::Services::haptics().ClearRequests();
        GameManager::Instance().CanThrowBall = true;
    }
    // Copies of the death-effect template standing in the world.
    std::vector<glm::vec3> DeathEffects() const {
        std::vector<glm::vec3> at;
        for (const engine::GameObject* o : world.objects())
            if (o != nullptr && o != deathEffect && o->name().starts_with(deathEffect->name()))
                at.push_back(o->transform().position());
        return at;
    }
    size_t Pops() const {
        const auto& requests = engine::Services::haptics().requests();
        return std::count_if(requests.begin(), requests.end(), [](const engine::HapticRequest& r) {
            return r.pattern == engine::HapticPattern::Pop;
        });
    }
    // A member counts as alive while it still exists and no destroy was asked for it.
    static bool Alive(const engine::Ref<Collegue>& member) {
        return member && !member->gameObject().isDestroyPending();
    }
};

// The leaders stand at x = -2 (player) and x = +2 (opponent); members at local x 2 and -1.7
// meet at world x 0 and 0.3, closer than their two radii of 0.25.
TEST_F(DeathTest, TouchingPairOfTheTwoCrowdsDiesOneForOne) {
    Collegue* mine = AddMember(*player, {2.f, 0.f, 0.f});
    Collegue* theirs = AddMember(*opponent, {-1.7f, 0.f, 0.f});
    SetAuthored(*mine, "Offset", glm::vec3(0.f, 1.f, 0.f));
    SetAuthored(*theirs, "Offset", glm::vec3(0.f, 2.f, 0.f));
    // Two more on each side, touching each other but no rival.
    for (int n = 0; n < 2; ++n) {
        AddMember(*player);
        AddMember(*opponent);
    }
    player->FormatCollegues();
    opponent->FormatCollegues();
    const engine::Ref<engine::GameObject> mineRef = &mine->gameObject();
    const engine::Ref<engine::GameObject> theirsRef = &theirs->gameObject();

    step(3, kFrame);

    EXPECT_FALSE(mineRef);
    EXPECT_FALSE(theirsRef);
    EXPECT_EQ(player->AllCollegues.size(), 2u) << "members of one crowd that touch do nothing";
    EXPECT_EQ(opponent->AllCollegues.size(), 2u);
    EXPECT_EQ(LabelOf(*player), "2");
    EXPECT_EQ(LabelOf(*opponent), "2");
    std::vector<glm::vec3> effects = DeathEffects();
    ASSERT_EQ(effects.size(), 2u);
    std::sort(effects.begin(), effects.end(), [](glm::vec3 a, glm::vec3 b) { return a.y < b.y; });
    EXPECT_EQ(effects[0], glm::vec3(0.f, 1.f, 0.f)) << "where the player's member died, plus its offset";
    EXPECT_NEAR(effects[1].x, 0.3f, 1e-5f);
    EXPECT_EQ(effects[1].y, 2.f);
    EXPECT_EQ(Pops(), 1u) << "a haptic pop for the player's member only";
    EXPECT_TRUE(raised.empty());
}

TEST_F(DeathTest, MemberTouchingTwoRivalsAtOnceTakesOnlyOne) {
    AddMember(*player, {2.f, 0.f, 0.f});
    const engine::Ref<Collegue> left = AddMember(*opponent, {-2.3f, 0.f, 0.f});
    const engine::Ref<Collegue> right = AddMember(*opponent, {-1.7f, 0.f, 0.f});
    AddMember(*player);
    AddMember(*opponent);

    step(3, kFrame);

    EXPECT_EQ(player->AllCollegues.size(), 1u);
    EXPECT_EQ(opponent->AllCollegues.size(), 2u);
    EXPECT_NE(Alive(left), Alive(right)) << "exactly one of the two rivals dies";
    EXPECT_EQ(DeathEffects().size(), 2u) << "one effect per death";
}

TEST_F(DeathTest, MemberMissingFromItsCrowdsListIsStillDestroyed) {
    AddMember(*player, {}, false);
    AddMember(*player, {}, false);
    Collegue* stray = AddMember(*player, {}, false);
    player->AllCollegues.pop_back();
    const engine::Ref<engine::GameObject> strayRef = &stray->gameObject();

    stray->Death();
    step();

    EXPECT_FALSE(strayRef);
    EXPECT_EQ(player->AllCollegues.size(), 2u) << "the list is left as it was";
    EXPECT_EQ(LabelOf(*player), "2");
    EXPECT_EQ(DeathEffects().size(), 1u);
}

struct EndCase {
    const char* name;
    bool reachedEnd;
    bool playerDies;  // else the opponent's last member dies
    std::vector<GameState> raised;
};

class EndOfMatchTest : public DeathTest, public testing::WithParamInterface<EndCase> {};

TEST_P(EndOfMatchTest, LastDeathEndsTheMatchOnlyAfterTheFinishLine) {
    const EndCase& c = GetParam();
    Collegue* mine = AddMember(*player, {}, false);
    Collegue* theirs = AddMember(*opponent, {}, false);
    level->IsGamePlaying = true;
    level->IsReachedToEnd = c.reachedEnd;
    step();

    (c.playerDies ? mine : theirs)->Death();

    PlayerController& emptied = c.playerDies ? *player : *opponent;
    PlayerController& winner = c.playerDies ? *opponent : *player;
    EXPECT_TRUE(emptied.AllCollegues.empty());
    EXPECT_EQ(LabelOf(emptied), "0");
    EXPECT_EQ(raised, c.raised);
    EXPECT_EQ(level->IsGameEnd, c.reachedEnd);
    EXPECT_EQ(level->IsGamePlaying, !c.reachedEnd);
    EXPECT_EQ(GameManager::Instance().CanThrowBall, !c.reachedEnd);
    EXPECT_EQ(log.contains("game Failed", engine::LogLevel::Info), c.reachedEnd && c.playerDies);
    if (c.reachedEnd) {
        EXPECT_FALSE(winner.GetComponent<engine::SplineFollower>()->follow) << "the winner stops on its path";
    } else {
        // The emptied crowd runs on; a stray member of it asked to die is left alone.
        Collegue* stray = AddMember(emptied, {}, false);
        emptied.AllCollegues.clear();
        stray->Death();
        EXPECT_TRUE(Alive(stray));
        EXPECT_EQ(DeathEffects().size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Deaths, EndOfMatchTest,
    testing::Values(EndCase{"OpponentEmptiesOnTheTrack", false, false, {}},
                    EndCase{"PlayerEmptiesOnTheTrack", false, true, {}},
                    EndCase{"OpponentEmptiesAfterTheLine", true, false, {GameState::LevelComplete}},
                    EndCase{"PlayerEmptiesAfterTheLine", true, true, {GameState::LevelFail}}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// The match ends once: the first end operation to run decides it, a later one of either kind
// does nothing (no second screen, no saved level for a lost match).
TEST_F(DeathTest, FirstEndOperationDecidesTheMatch) {
    struct Case {
        const char* first;
        const char* second;
        GameState decided;
    };
    const Case cases[] = {{"GameComplete", "GameFailed", GameState::LevelComplete},
                          {"GameFailed", "GameComplete", GameState::LevelFail},
                          {"GameFailed", "GameFailed", GameState::LevelFail}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        level->IsGameEnd = false;
        raised.clear();
        log.clear();
        ASSERT_TRUE(engine::CallMethod(*level, c.first, {}));
        ASSERT_TRUE(engine::CallMethod(*level, c.second, {}));
        EXPECT_EQ(raised, std::vector<GameState>{c.decided});
        const auto failedLines =
            std::count_if(log.entries().begin(), log.entries().end(),
                          [](const engine::LogEntry& e) { return e.text == "game Failed"; });
        EXPECT_EQ(failedLines, c.decided == GameState::LevelFail ? 1 : 0);
    }
}

TEST_F(DeathTest, LastMembersOfBothCrowdsDyingInOneContactEndTheMatchOnce) {
    AddMember(*player, {2.f, 0.f, 0.f});
    AddMember(*opponent, {-1.7f, 0.f, 0.f});
    level->IsGamePlaying = true;
    level->IsReachedToEnd = true;

    step(3, kFrame);

    EXPECT_TRUE(player->AllCollegues.empty());
    EXPECT_TRUE(opponent->AllCollegues.empty());
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_TRUE(level->IsGameEnd);
    EXPECT_EQ(log.contains("game Failed"), raised[0] == GameState::LevelFail)
        << "the decided state and the log agree";
}

}  // namespace
}  // namespace match_test
