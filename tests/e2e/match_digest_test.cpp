// A seeded match on the shipped game scene, played by the autoplay bot at a fixed frame time,
// reduced to a digest: the frames it took, both crowds at the finish line and at the end, the
// winner and the order of deaths. The same seed and frame times must give the same digest on
// every machine; scripts/test-arm64 compares this test's digest and its per-frame trace between
// the host and 64-bit ARM. With LANECLASH_MATCH_TRACE set, the trace (one line a frame: the
// crowds, their leaders, the balls in flight and the deaths of that frame) is written there.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/engine_run.h"
#include "flow/match_autoplay.h"
#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "throwing/ball.h"

namespace {

constexpr int kLevel = 3;
constexpr float kFrameTime = 1.f / 60.f;  // not a whole number of physics steps
constexpr float kMaxSeconds = 150.f;

// Nine significant digits read back as the same float: the trace is exact and still readable.
std::string Vec(glm::vec3 v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g,%.9g,%.9g", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

uint64_t Fnv1a(const std::string& text, uint64_t hash = 0xcbf29ce484222325ull) {
    for (const unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

// One crowd's members as they were at the end of the last frame, to tell who left the list.
struct CrowdSnapshot {
    std::vector<engine::ObjectId> members;
};

class MatchDigestTest : public e2e::EngineRun {
protected:
    MatchDigestTest() : EngineRun(std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets") {}

    // Members of `leader` that were in the list last frame and are gone now, by their place in
    // last frame's list ("P3": the player's fourth member); then the snapshot moves on.
    static void TakeLeavers(const PlayerController* leader, char side, CrowdSnapshot& last,
                            std::vector<std::string>& out) {
        std::vector<engine::ObjectId> now;
        for (const auto& member : leader->AllCollegues) now.push_back(member.id());
        for (size_t i = 0; i < last.members.size(); ++i)
            if (std::find(now.begin(), now.end(), last.members[i]) == now.end())
                out.push_back(side + std::to_string(i));
        last.members = std::move(now);
    }

    static glm::vec3 Sum(const PlayerController* leader) {
        glm::vec3 sum{0.f};
        for (const auto& member : leader->AllCollegues)
            if (const engine::GameObject* o = member.get()) sum += o->transform().position();
        return sum;
    }

    std::string FrameLine(int frame, const std::vector<std::string>& deaths) const {
        int balls = 0;
        glm::vec3 ballSum{0.f};
        for (const engine::GameObject* o : world.objects())
            if (o != nullptr && o->activeInHierarchy() && o->GetComponent<Ball>() != nullptr) {
                ++balls;
                ballSum += o->transform().position();
            }
        std::string line = "frame " + std::to_string(frame) + " player " + std::to_string(Count(player)) +
                           " opponent " + std::to_string(Count(opponent)) + " playerLeader " +
                           Vec(player->transform().position()) + " opponentLeader " +
                           Vec(opponent->transform().position()) + " playerCrowd " + Vec(Sum(player)) +
                           " opponentCrowd " + Vec(Sum(opponent)) + " balls " + std::to_string(balls) +
                           " ballSum " + Vec(ballSum) + " deaths ";
        if (deaths.empty()) return line + "-";
        for (size_t i = 0; i < deaths.size(); ++i) line += (i ? "," : "") + deaths[i];
        return line;
    }
};

TEST_F(MatchDigestTest, PrintsTheDigestOfASeededMatch) {
    SaveLoad::Save<int>(SaveKeys::_level.Key, kLevel);
    SaveLoad::SaveProgress();
    restart();
    Load();
    ASSERT_FALSE(HasFatalFailure());

    MatchAutoplay bot;
    CrowdSnapshot playerLast, opponentLast;
    std::vector<std::string> trace, deathOrder;
    int finishPlayer = -1, finishOpponent = -1;
    int frame = 0;
    for (; frame < static_cast<int>(kMaxSeconds / kFrameTime) && !bot.finished(); ++frame) {
        bot.beforeFrame(static_cast<uint64_t>(frame), systems->script);
        world.Step(kFrameTime);
        std::vector<std::string> deaths;
        TakeLeavers(player, 'P', playerLast, deaths);
        TakeLeavers(opponent, 'O', opponentLast, deaths);
        deathOrder.insert(deathOrder.end(), deaths.begin(), deaths.end());
        if (finishPlayer < 0 && level->IsReachedToEnd) {
            finishPlayer = Count(player);
            finishOpponent = Count(opponent);
        }
        trace.push_back(FrameLine(frame, deaths));
    }
    ASSERT_TRUE(bot.finished()) << "the match did not end within " << kMaxSeconds << " s";
    ASSERT_TRUE(level->IsGameEnd);
    ASSERT_GE(finishPlayer, 0) << "the crowds never reached the finish line";

    const std::string& ending = engine::Services::analytics().events().back().id;
    const std::string winner = ending.rfind("level-complete-", 0) == 0 ? "player" : "opponent";
    EXPECT_EQ(winner == "player", Count(opponent) == 0) << "the winner's rival ran empty";

    uint64_t hash = Fnv1a("");
    for (const std::string& line : trace) hash = Fnv1a(line + "\n", hash);
    std::ostringstream digest;
    digest << "match digest: level " << kLevel << " frames " << frame << " finish player " << finishPlayer
           << " opponent " << finishOpponent << " end player " << Count(player) << " opponent "
           << Count(opponent) << " winner " << winner << " deaths " << deathOrder.size() << " order ";
    for (const std::string& d : deathOrder) digest << d.front();
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, hash);
    digest << " trace " << hex;
    std::cout << digest.str() << std::endl;

    if (const char* path = std::getenv("LANECLASH_MATCH_TRACE"); path != nullptr && *path != 0) {
        std::ofstream out(path, std::ios::trunc);
        for (const std::string& line : trace) out << line << "\n";
        out << digest.str() << "\n";
        EXPECT_TRUE(out.good()) << "cannot write the trace to " << path;
    }
}

}  // namespace
