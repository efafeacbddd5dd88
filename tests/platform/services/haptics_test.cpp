/*
 * Checks that haptic requests are recorded together with whether they were played, and that the
 * mute preference decides this. The flag lives in PlayerPrefs, so the tests set it there or
 * through SetMuted and then compare requests() with the expected list. The record's size limit and
 * the device implementation are checked against the same rules.
 */
#include "platform/services/haptics.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/services/services.h"
#include "temp_data_folder.h"

namespace {

using engine::HapticPattern;
using engine::HapticRequest;
using Haptics = services_test::TempDataFolderTest;

TEST_F(Haptics, MutedOnlyWhenTheStoredFlagIsOne) {
    struct Case {
        std::optional<int> stored;  // nothing: the key is absent
        bool played;
    };
    // Only a stored 1 mutes. Other non-zero values such as 2 and -1 still play, so the flag must
    // not be tested as a plain true or false.
    const Case cases[] = {{std::nullopt, true}, {1, false}, {0, true}, {2, true}, {-1, true}};
    for (const Case& c : cases) {
        // The store is shared by all passes of the loop, so the previous case's value is removed
        // first; otherwise the absent case could not be relied on.
        engine::PlayerPrefs::DeleteKey("mute_vibration");
        if (c.stored) engine::PlayerPrefs::SetInt("mute_vibration", *c.stored);
        engine::Haptics haptics;
        haptics.Pop();
        haptics.Success();
        const std::vector<HapticRequest> expected = {{HapticPattern::Pop, c.played},
                                                     {HapticPattern::Success, c.played}};
        EXPECT_EQ(haptics.requests(), expected) << (c.stored ? std::to_string(*c.stored) : "absent");
        EXPECT_EQ(haptics.IsMuted(), !c.played);
    }
}

TEST_F(Haptics, SetMutedWritesOneOrZeroToThePreferenceStore) {
    engine::Haptics haptics;
    haptics.SetMuted(true);
    // The default of -7 is neither 0 nor 1, so a key that was never written would show up here.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("mute_vibration", -7), 1);
    // A muted request is still recorded, with its played flag false. Unmuting later does not alter
    // it.
    haptics.Failure();
    haptics.SetMuted(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("mute_vibration", -7), 0);
    haptics.Failure();
    const std::vector<HapticRequest> expected = {{HapticPattern::Failure, false},
                                                 {HapticPattern::Failure, true}};
    EXPECT_EQ(haptics.requests(), expected);

    haptics.SetMuted(true);
    engine::PlayerPrefs::Close();  // a restart reads the flag back from the file
    EXPECT_TRUE(engine::Haptics().IsMuted());
}

TEST_F(Haptics, RecordKeepsTheLatestRequestsWithoutGrowing) {
    engine::Haptics haptics;
    const auto* storage = haptics.requests().data();
    for (size_t i = 0; i < engine::Haptics::kMaxRecorded; ++i) haptics.Pop();
    haptics.Failure();
    EXPECT_EQ(haptics.totalRequests(), engine::Haptics::kMaxRecorded + 1);
    // One request past the limit drops the older half before adding the new one. With a limit of
    // 64 that would leave 32 + 1 = 33, while totalRequests() still counts 65.
    EXPECT_EQ(haptics.requests().size(), engine::Haptics::kMaxRecorded / 2 + 1);
    EXPECT_EQ(haptics.requests().back().pattern, HapticPattern::Failure);
    EXPECT_EQ(haptics.requests().data(), storage);  // never reallocated
    haptics.ClearRequests();
    EXPECT_TRUE(haptics.requests().empty());
    EXPECT_EQ(haptics.totalRequests(), 0u);
}

TEST_F(Haptics, DeviceImplementationKeepsTheSameRules) {
    // Without a rumble device (as here) it records exactly like the stand-in.
    auto haptics = engine::CreateDeviceHaptics();
    haptics->Initialize();
    // The second call checks that initializing again does no harm.
    haptics->Initialize();
    EXPECT_TRUE(haptics->initialized());
    haptics->Pop();
    haptics->SetMuted(true);
    haptics->Pop();
    const std::vector<HapticRequest> expected = {{HapticPattern::Pop, true}, {HapticPattern::Pop, false}};
    EXPECT_EQ(haptics->requests(), expected);
}

}  // namespace
