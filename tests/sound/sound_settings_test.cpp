// The sound settings' mixer levels, group lookup, sound lookup and list members, without a scene.
#include "sound/sound_settings.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "sound_fixture.h"

namespace {

using sound_test::MakeSound;
using sound_test::SoundTest;

TEST_F(SoundTest, SetVolumeMapsVolumesToDecibelsAndSkipsThoseOfZeroOrLess) {
    settings->SetVolume(0.5f, 0.f, -1.f, 1.f);
    EXPECT_FLOAT_EQ(Level("volume"), -40.f);
    EXPECT_FLOAT_EQ(Level("sfx"), -3.f) << "0 leaves the authored level instead of silencing it";
    EXPECT_FLOAT_EQ(Level("ui"), -5.f);
    EXPECT_FLOAT_EQ(Level("music"), 0.f);

    settings->SetVolume(0.25f, 0.75f, 0.1f, 0.f);
    EXPECT_FLOAT_EQ(Level("volume"), -60.f);
    EXPECT_FLOAT_EQ(Level("sfx"), -20.f);
    EXPECT_FLOAT_EQ(Level("ui"), -72.f);
    EXPECT_FLOAT_EQ(Level("music"), 0.f) << "keeps the level set before";
}

TEST_F(SoundTest, MutingSilencesTheMasterAndUnmutingRestoresMasterVolume) {
    settings->masterVolume = 0.75f;
    settings->isMute(true);
    EXPECT_TRUE(settings->isMute());
    EXPECT_TRUE(settings->mute);
    EXPECT_FLOAT_EQ(Level("volume"), -80.f);
    EXPECT_FLOAT_EQ(Level("sfx"), -3.f) << "only the master parameter changes";

    settings->isMute(false);
    EXPECT_FALSE(settings->mute);
    EXPECT_FLOAT_EQ(Level("volume"), -20.f);

    settings->masterVolume = 0.f;  // unlike SetVolume, un-muting applies a master volume of 0
    settings->isMute(false);
    EXPECT_FLOAT_EQ(Level("volume"), -80.f);
}

TEST_F(SoundTest, EachTypeFindsItsGroupAndAnyOtherValueTheSfxGroup) {
    mixer->AddGroup({"Music", "SFX", 0.f, ""});  // a second match: the first in list order wins
    struct Case {
        SoundType type;
        const char* path;
    };
    for (const Case& c :
         {Case{SoundType::SFX, "Master/SFX"}, Case{SoundType::UI, "Master/UI"},
          Case{SoundType::Music, "Master/Music"}, Case{static_cast<SoundType>(7), "Master/SFX"}}) {
        engine::AudioMixerGroup group = settings->GetAudioMixerGroup(c.type);
        ASSERT_TRUE(group) << c.path;
        EXPECT_EQ(group.path(), c.path);
    }
}

TEST_F(SoundTest, WithoutMixerOrMatchingGroupSourcesPlayStraightToTheOutput) {
    auto bare = engine::CreateAsset<engine::AudioMixer>();
    bare->AddGroup({"Master", "", 0.f, "volume"});
    settings->audioMixer = bare;
    EXPECT_FALSE(settings->GetAudioMixerGroup(SoundType::UI));

    settings->audioMixer = nullptr;
    EXPECT_FALSE(settings->GetAudioMixerGroup(SoundType::SFX));
    settings->SetVolume(1.f, 1.f, 1.f, 1.f);  // nothing to set, nothing breaks
    settings->isMute(true);
    EXPECT_TRUE(settings->isMute());
}

TEST_F(SoundTest, FindTakesTheFirstExactName) {
    settings->Add(MakeSound("Hit"));
    settings->Add(MakeSound("Hit", SoundType::UI));
    settings->Add(MakeSound("Win"));
    ASSERT_NE(settings->Find("Hit"), nullptr);
    EXPECT_EQ(settings->Find("Hit"), &settings->Sounds[0]);
    EXPECT_EQ(settings->Find("Win"), &settings->Sounds[2]);
    EXPECT_EQ(settings->Find("hit"), nullptr);
    EXPECT_EQ(settings->Find("Hit "), nullptr);
    EXPECT_EQ(settings->Find(""), nullptr);
}

TEST(Sound, VolumeAndPitchWritesClampToTheirRanges) {
    struct Case {
        float written, volume, pitch;
    };
    for (const Case& c : {Case{1.7f, 1.f, 1.7f}, Case{0.f, 0.f, 0.1f}, Case{-2.f, 0.f, 0.1f},
                          Case{0.4f, 0.4f, 0.4f}, Case{5.f, 1.f, 3.f}}) {
        Sound sound;
        sound.volume(c.written);
        sound.pitch(c.written);
        EXPECT_FLOAT_EQ(sound.volume(), c.volume) << c.written;
        EXPECT_FLOAT_EQ(sound.m_pitch, c.pitch) << c.written;
    }
    Sound fresh;
    EXPECT_FLOAT_EQ(fresh.m_volume, 1.f);
    EXPECT_FLOAT_EQ(fresh.pitch(), 1.f);
}

TEST_F(SoundTest, ListMembersForwardToTheSoundList) {
    settings->Add(MakeSound("A"));
    settings->Add(MakeSound("C"));
    settings->Insert(1, MakeSound("B"));
    settings->Insert(3, MakeSound("D"));
    ASSERT_EQ(settings->Count(), 4);
    EXPECT_EQ(settings->Item(1).name, "B");
    EXPECT_EQ((*settings)[3].name, "D");
    EXPECT_TRUE(settings->IsReadOnly());

    const Sound b = settings->Item(1);
    EXPECT_EQ(settings->IndexOf(b), 1);
    EXPECT_TRUE(settings->Contains(b));
    EXPECT_FALSE(settings->Contains(MakeSound("B"))) << "another clip: not the same sound";

    settings->Item(0, MakeSound("Z"));
    EXPECT_TRUE(settings->Remove(b));
    EXPECT_FALSE(settings->Remove(b));
    settings->RemoveAt(0);
    std::array<Sound, 3> copy;
    settings->CopyTo(copy, 1);
    EXPECT_EQ(copy[1].name, "C");
    EXPECT_EQ(copy[2].name, "D");

    std::string names;
    for (const Sound& sound : *settings) names += sound.name;
    EXPECT_EQ(names, "CD");

    EXPECT_THROW(settings->Item(2), std::out_of_range);
    EXPECT_THROW(settings->Insert(3, Sound{}), std::out_of_range);
    EXPECT_THROW(settings->RemoveAt(-1), std::out_of_range);
    EXPECT_THROW(settings->CopyTo(copy, 2), std::out_of_range);
    settings->Clear();
    EXPECT_EQ(settings->Count(), 0);
    EXPECT_THROW(settings->RemoveAt(0), std::out_of_range);
}

}  // namespace
