#include "platform/core/hole_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;

namespace {

// An entry that keeps its own index, like a script in the world's update list.
struct Member {
    int id = 0;
    size_t slot = 0;
};

}  // namespace

TEST(HoleList, RemovalLeavesAHoleUntilCompactKeepsOrderAndRenumbers) {
    std::vector<Member> members(5);
    HoleList<Member*> list;
    for (int i = 0; i < 5; ++i) {
        members[i].id = i;
        members[i].slot = list.add(&members[i]);
    }
    list.removeAt(members[1].slot);
    list.removeAt(members[3].slot);
    // Indices of the others hold until compact().
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(list.count(), 3u);
    EXPECT_EQ(list[1], nullptr);
    EXPECT_EQ(list[4], &members[4]);

    list.compact([](Member* m, size_t index) { m->slot = index; });
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FALSE(list.hasHoles());
    std::vector<int> ids;
    for (Member* m : list) ids.push_back(m->id);
    EXPECT_EQ(ids, (std::vector<int>{0, 2, 4}));
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->slot, i);
}

TEST(HoleList, CompactRenumbersOnlyWhatMovesAndWaitsForAnEighthOfHolesWhenAsked) {
    std::vector<Member> members(16);
    HoleList<Member*> list;
    for (int i = 0; i < 16; ++i) {
        members[i].id = i;
        members[i].slot = list.add(&members[i]);
    }
    std::vector<int> renumbered;
    const auto moved = [&](Member* m, size_t index) {
        m->slot = index;
        renumbered.push_back(m->id);
    };
    list.removeAt(members[13].slot);
    list.compactWhenWorthIt(moved);
    EXPECT_EQ(list.size(), 16u) << "one hole in 16 is left for later";
    list.removeAt(members[2].slot);
    list.compactWhenWorthIt(moved);
    ASSERT_EQ(list.size(), 14u) << "two holes in 16 are an eighth";
    EXPECT_FALSE(list.hasHoles());
    // Entries ahead of the first hole keep their index and are not told.
    EXPECT_EQ(renumbered, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15}));
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->slot, i);
}

TEST(HoleList, AWalkInProgressSurvivesRemovalsAndAdditions) {
    // An entry removed ahead of the walk is skipped; one added during it waits for the next walk.
    HoleList<std::function<void()>> list;
    std::vector<int> calls;
    list.add([&] {
        calls.push_back(0);
        list.removeAt(1);
        list.add([&] { calls.push_back(3); });
    });
    list.add([&] { calls.push_back(1); });
    list.add([&] { calls.push_back(2); });
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (!list[i]) continue;
        auto call = list[i];
        call();
    }
    EXPECT_EQ(calls, (std::vector<int>{0, 2}));
    list.compact();
    EXPECT_EQ(list.count(), 3u);
}

TEST(HoleList, EntriesThatBecomeHolesByThemselvesAreDroppedOnceNoted) {
    struct Job {
        bool running = false;
        explicit operator bool() const { return running; }
    };
    HoleList<Job> list;
    list.add({true});
    list.add({true});
    list[0].running = false;
    list.compact();  // Not noted yet: nothing moves.
    EXPECT_EQ(list.size(), 2u);
    list.holeMade();
    list.compact();
    EXPECT_EQ(list.size(), 1u);
    EXPECT_TRUE(static_cast<bool>(list[0]));
}
