// The final fight of two crowds of 5,000 members, played by the game's own crowd code on the
// engine's physics, allocates nothing on the heap in any frame from the one it starts in to the
// one that ends the match, the physics library's allocations counted too: the burst of contacts
// as the crowds first touch, the one-for-one deaths, the count labels, the destruction of the
// dead and the dance the match end starts all reuse room that was made when the crowds (and the
// world) were. The members have no death effect here: copying a template is object creation,
// which allocates.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "match_fixture.h"
#include "platform/core/allocation_counter.h"
#include "platform/physics/bullet_allocations.h"

namespace match_test {
namespace {

constexpr int kMembers = 5000;
// The layers of the two crowds in the project settings; members of one crowd never touch.
constexpr int kPlayerLayer = 8;
constexpr int kOpponentLayer = 18;

class FightAllocationTest : public MatchTest {
protected:
    FightAllocationTest() {
        engine::CountBulletAllocations();
        physics.setLayerCollision(kPlayerLayer, kPlayerLayer, false);
        physics.setLayerCollision(kOpponentLayer, kOpponentLayer, false);
        // The reactions to the match end (the screens, the analytics event, saving the level)
        // listen on the state event and are no part of the fight: the level raises none here.
        level->_gameEvent = {};
    }

    // The crowd in its sunflower formation around the leader, built in one batch so that every
    // collider joins the physics with its radius and trigger flag, as copies of a template do.
    void AddCrowd(PlayerController& leader) {
        world.BeginBuild();
        for (int i = 0; i < kMembers; ++i) {
            const float r = std::sqrt(static_cast<float>(i)) * 0.25f;
            const float a = 0.5f * static_cast<float>(i);
            Collegue* member = AddMember(leader, {r * std::cos(a), 0.f, r * std::sin(a)});
            member->DeathParticle = nullptr;
            member->gameObject().setLayer(leader.IsPlayer ? kPlayerLayer : kOpponentLayer);
        }
        world.EndBuild();
    }
};

TEST_F(FightAllocationTest, NoFrameOfFiveThousandAgainstFiveThousandAllocates) {
    // The crowds stand on each other from the start, so their first physics step is a dense
    // burst of contacts (thousands of touching pairs, more than a world has room for before its
    // colliders join).
    player->transform().setPosition({-10.f, 0.f, 0.f});
    opponent->transform().setPosition({10.f, 0.f, 0.f});
    AddCrowd(*player);
    AddCrowd(*opponent);
    level->IsReachedToEnd = true;
    // One frame runs the scripts' Start; it is shorter than a physics step, so the crowds first
    // touch in the fight's first frame. The leaders' colliders, made trigger after they joined,
    // take their flag now, as the scene's have it before they join.
    step(1, kFrame);
    physics.SyncTransforms();
    ASSERT_EQ(physics.contactCount(), 0u);
    // The fixture's log capture is the test's own list: room for the line the match end logs.
    engine::Log::Info("the fight starts");
    log.clear();
    player->StartAttacking();
    opponent->StartAttacking();

    std::vector<std::string> allocating;
    int frames = 0;
    int deathFrames = 0;
    size_t mostContacts = 0;
    while (!level->IsGameEnd && frames < 2000) {
        const size_t alive = player->AllCollegues.size() + opponent->AllCollegues.size();
        const uint64_t before = engine::AllocationCount();
        step(1, kFrame);
        const uint64_t made = engine::AllocationCount() - before;
        ++frames;
        deathFrames += player->AllCollegues.size() + opponent->AllCollegues.size() < alive;
        mostContacts = std::max(mostContacts, physics.contactCount());
        if (made != 0) allocating.push_back("frame " + std::to_string(frames) + ": " + std::to_string(made));
    }
    ASSERT_TRUE(level->IsGameEnd) << "the fight ends within " << frames << " frames";
    EXPECT_GT(mostContacts, static_cast<size_t>(engine::PhysicsSettings{}.maxCandidatePairs))
        << "a burst beyond the room a world makes before its colliders join";
    EXPECT_GT(deathFrames, 10) << "members die over many frames";
    EXPECT_EQ(player->AllCollegues.size() + opponent->AllCollegues.size(), 0u)
        << "equal crowds die one for one to the last pair";
    EXPECT_TRUE(allocating.empty()) << ::testing::PrintToString(allocating);
}

}  // namespace
}  // namespace match_test
