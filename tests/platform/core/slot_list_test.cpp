#include "platform/core/slot_list.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

struct Entry {
    int owner = 0;  // 0 while free.
    std::unique_ptr<int> payload;
};

}  // namespace

TEST(SlotList, NewSlotsGoAtTheEndAndStartDefault) {
    SlotList<Entry> list;
    EXPECT_EQ(list.add(), 0u);
    EXPECT_EQ(list.add(), 1u);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.inUse(), 2u);
    EXPECT_EQ(list[1].owner, 0);
    EXPECT_EQ(list[1].payload, nullptr);
}

TEST(SlotList, FreedSlotsAreResetAndReusedLastFirst) {
    SlotList<Entry> list;
    for (int i = 0; i < 4; ++i) {
        const uint32_t index = list.add();
        list[index].owner = i + 1;
        list[index].payload = std::make_unique<int>(i);
    }
    list.remove(1);
    list.remove(3);
    EXPECT_EQ(list.inUse(), 2u);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1].owner, 0);
    EXPECT_EQ(list[1].payload, nullptr);

    EXPECT_EQ(list.add(), 3u);
    EXPECT_EQ(list.add(), 1u);
    EXPECT_EQ(list.add(), 4u);
    EXPECT_EQ(list[3].owner, 0);
    EXPECT_EQ(list.inUse(), 5u);
}

TEST(SlotList, IteratesEverySlotInIndexOrder) {
    SlotList<Entry> list;
    for (int i = 0; i < 3; ++i) list[list.add()].owner = i + 1;
    list.remove(1);
    int seen = 0;
    int owners = 0;
    for (const Entry& e : list) {
        EXPECT_EQ(list.indexOf(e), static_cast<uint32_t>(seen));
        ++seen;
        owners = owners * 10 + e.owner;
    }
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(owners, 103);
}
