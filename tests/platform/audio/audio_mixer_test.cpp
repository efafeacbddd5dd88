#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <limits>

#include "audio_test_support.h"
#include "platform/core/log.h"

namespace {

using engine::AudioMixer;

std::vector<std::string> paths(const std::vector<engine::AudioMixerGroup>& groups) {
    std::vector<std::string> out;
    for (const auto& g : groups) out.push_back(g.path());
    return out;
}

TEST(AudioMixer, FindsGroupsByWholePathSegments) {
    auto mixer = audio_test::StandardMixer();
    mixer->AddGroup({"SFXLoud", "Master", 0.f, ""});
    using Paths = std::vector<std::string>;
    EXPECT_EQ(paths(mixer->FindMatchingGroups("SFX")), (Paths{"Master/SFX", "Master/SFX/Hits"}));
    EXPECT_EQ(paths(mixer->FindMatchingGroups("Music")), (Paths{"Master/Music"}));
    EXPECT_EQ(paths(mixer->FindMatchingGroups("Master/UI")), (Paths{"Master/UI"}));
    EXPECT_EQ(paths(mixer->FindMatchingGroups("SFX/Hits")), (Paths{"Master/SFX/Hits"}));
    EXPECT_TRUE(mixer->FindMatchingGroups("FX").empty());
    EXPECT_TRUE(mixer->FindMatchingGroups("music").empty());  // case-sensitive
    EXPECT_TRUE(mixer->FindMatchingGroups("").empty());
}

TEST(AudioMixer, ExposedParametersSetTheirGroupsInDecibels) {
    auto mixer = audio_test::StandardMixer();
    float db = 1.f;
    EXPECT_TRUE(mixer->GetFloat("sfx", db));
    EXPECT_EQ(db, 0.f);  // the authored level until set

    EXPECT_TRUE(mixer->SetFloat("sfx", -20.f));
    EXPECT_TRUE(mixer->GetFloat("sfx", db));
    EXPECT_EQ(db, -20.f);
    EXPECT_NEAR(mixer->FindMatchingGroups("SFX")[0].gain(), 0.1f, 1e-6f);
    EXPECT_NEAR(mixer->FindMatchingGroups("UI")[0].gain(), 1.f, 1e-6f);

    EXPECT_TRUE(mixer->SetFloat("ui", -200.f));
    EXPECT_TRUE(mixer->GetFloat("ui", db));
    EXPECT_EQ(db, -80.f);
    EXPECT_EQ(mixer->FindMatchingGroups("UI")[0].gain(), 0.f);

    EXPECT_FALSE(mixer->SetFloat("sfx", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(mixer->GetFloat("sfx", db));
    EXPECT_EQ(db, -20.f);
    EXPECT_FALSE(mixer->SetFloat("Sfx", 0.f));
    EXPECT_FALSE(mixer->GetFloat("nothing", db));
}

TEST(AudioMixer, GroupGainMultipliesDownTheTree) {
    auto mixer = audio_test::StandardMixer();
    mixer->SetFloat("volume", -6.f);
    mixer->SetFloat("sfx", -20.f);
    const auto sfx = mixer->FindMatchingGroups("SFX");
    EXPECT_NEAR(sfx[0].gain(), 0.50119f * 0.1f, 1e-6f);
    EXPECT_NEAR(sfx[1].gain(), 0.50119f * 0.1f, 1e-6f);  // Hits sits under SFX
    EXPECT_NEAR(mixer->FindMatchingGroups("Music")[0].gain(), 0.50119f, 1e-5f);

    mixer->SetFloat("volume", -80.f);  // the master's off silences every group
    for (const char* group : {"SFX", "UI", "Music", "Hits"})
        EXPECT_EQ(mixer->FindMatchingGroups(group)[0].gain(), 0.f) << group;
}

TEST(AudioMixer, GroupHandleOutlivesItsMixer) {
    engine::AudioMixerGroup group;
    EXPECT_FALSE(group);
    EXPECT_EQ(group.gain(), 1.f);
    {
        auto mixer = audio_test::StandardMixer();
        mixer->SetFloat("music", -20.f);
        group = mixer->FindMatchingGroups("Music")[0];
        EXPECT_EQ(group.audioMixer(), mixer.get());
    }
    ASSERT_TRUE(group);
    EXPECT_EQ(group.audioMixer(), nullptr);
    EXPECT_EQ(group.path(), "Master/Music");
    EXPECT_NEAR(group.gain(), 0.1f, 1e-6f);  // the last level stays
}

TEST(AudioMixer, BadGroupsAreReportedAndHangFromTheRoot) {
    engine::Log::setConsoleEnabled(false);
    engine::LogCapture log;
    auto mixer = engine::CreateAsset<AudioMixer>();
    mixer->setName("Broken");
    mixer->groups = {{"Master", "", 0.f, "volume"},
                     {"SFX", "Mastr", 0.f, "sfx"},
                     {"A", "B", 0.f, ""},
                     {"B", "A", 0.f, ""},
                     {"UI", "Master", 0.f, "sfx"}};
    mixer->OnEnable();

    EXPECT_TRUE(log.contains(
        "audio mixer 'Broken': AudioMixer.groups[1].parent: group 'SFX': no group is named 'Mastr'",
        engine::LogLevel::Error));
    EXPECT_TRUE(log.contains("AudioMixer.groups[2].parent: group 'A': the parent chain loops",
                             engine::LogLevel::Error));
    EXPECT_TRUE(
        log.contains("AudioMixer.groups[4].exposedAs: group 'UI': 'sfx' is already exposed by group 'SFX'",
                     engine::LogLevel::Error));
    EXPECT_EQ(mixer->groupPath(1), "Master/SFX");
    // The master still scales the mis-parented group, and the duplicate exposure stays with SFX.
    mixer->SetFloat("volume", -80.f);
    EXPECT_EQ(mixer->groupGain(1), 0.f);
    mixer->SetFloat("volume", 0.f);
    mixer->SetFloat("sfx", -20.f);
    EXPECT_NEAR(mixer->groupGain(1), 0.1f, 1e-6f);
    EXPECT_NEAR(mixer->groupGain(4), 1.f, 1e-6f);
}

}  // namespace
