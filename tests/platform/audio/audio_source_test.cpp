#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <vector>

#include "audio_test_support.h"
#include "platform/audio/audio_system.h"
#include "support/world_fixture.h"

namespace {

using engine::AudioSource;

class AudioSourceTest : public testing_support::WorldTest {
protected:
    AudioSourceTest() { world.addSystem(&audio); }
    ~AudioSourceTest() override { world.removeSystem(&audio); }

    AudioSource* makeSource(const char* name, engine::AssetRef<engine::AudioClip> clip) {
        auto* source = world.CreateGameObject(name)->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = std::move(clip);
        return source;
    }
    // The level of the last frame mixed (the gain ramp has reached its target there).
    float mixedLevel(int frames = 256) {
        buffer.assign(static_cast<size_t>(frames) * 2, -99.f);
        audio.Mix(buffer.data(), frames);
        return buffer[buffer.size() - 2];
    }

    engine::AudioSystem audio;  // headless
    std::vector<float> buffer;
};

TEST_F(AudioSourceTest, NonLoopingClipStopsAtItsEnd) {
    AudioSource* source = makeSource("Beep", audio_test::ConstantClip(0.5f));
    source->Play();
    EXPECT_TRUE(source->isPlaying());  // at once, before the system has seen it
    step(1, 0.1f);                     // the voice starts at the end of this frame
    step(3, 0.1f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
    step(1, 0.1f);
    EXPECT_TRUE(source->isPlaying());
    step(1, 0.1f);  // 0.5 s played
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.f);
    EXPECT_EQ(audio.activeVoices(), 0);
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndWraps) {
    AudioSource* source = makeSource("Music", audio_test::ConstantClip(0.5f));
    source->loop = true;
    source->Play();
    step(13, 0.1f);  // 1.2 s of playing
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-3f);

    source->loop = false;  // the pass under way is the last
    step(2, 0.1f);
    EXPECT_TRUE(source->isPlaying());
    step(1, 0.1f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlaysOnTimeUnaffectedByTimeScale) {
    AudioSource* source = makeSource("Beep", audio_test::ConstantClip(0.3f));
    source->Play();
    engine::Time::setTimeScale(0.f);  // the settings screen pauses play, not sound
    step(4, 0.1f);
    EXPECT_FALSE(source->isPlaying());
    engine::Time::setTimeScale(1.f);
}

TEST_F(AudioSourceTest, StopPauseAndReplay) {
    AudioSource* source = makeSource("Beep", audio_test::ConstantClip(1.f));
    source->Play();
    step(3, 0.1f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    step(1, 0.1f);
    const float heldAt = source->time();
    step(5, 0.1f);
    EXPECT_EQ(source->time(), heldAt);
    EXPECT_EQ(mixedLevel(), 0.f);
    source->UnPause();
    step(2, 0.1f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->time(), heldAt);

    source->Play();  // restarts from the beginning
    step(1, 0.1f);
    EXPECT_NEAR(source->time(), 0.f, 1e-4f);
    EXPECT_EQ(audio.activeVoices(), 1);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    step(1, 0.1f);
    EXPECT_EQ(audio.activeVoices(), 0);
    EXPECT_EQ(mixedLevel(), 0.f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    auto* object = world.CreateGameObject("Ambience");
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = audio_test::ConstantClip(1.f);
    EXPECT_FALSE(source->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    step(1);
    EXPECT_EQ(audio.activeVoices(), 1);
    object->SetActive(false);  // disabling stops it
    EXPECT_FALSE(source->isPlaying());
    step(1);
    EXPECT_EQ(audio.activeVoices(), 0);
}

TEST_F(AudioSourceTest, GainFollowsVolumeGroupAndParentGroups) {
    auto mixer = audio_test::StandardMixer();
    mixer->SetFloat("sfx", -20.f);
    mixer->SetFloat("music", -6.f);
    struct Case {
        const char* group;  // null: not routed
        float volume;
        float level;
    };
    const Case cases[] = {
        {"SFX", 1.f, 0.1f}, {"SFX", 0.5f, 0.05f},     {"Hits", 1.f, 0.1f},  // under SFX
        {"UI", 1.f, 1.f},   {"Music", 1.f, 0.50119f}, {nullptr, 0.8f, 0.8f},
        {"UI", 3.f, 1.f},  // volume clamps to 1
    };
    for (const Case& c : cases) {
        AudioSource* source = makeSource("Source", audio_test::ConstantClip(2.f));
        if (c.group) source->outputAudioMixerGroup = mixer->FindMatchingGroups(c.group)[0];
        source->volume = c.volume;
        source->Play();
        step(1);
        EXPECT_NEAR(source->effectiveGain(), c.level, 1e-5f) << (c.group ? c.group : "none");
        EXPECT_NEAR(mixedLevel(), c.level, 1e-5f) << (c.group ? c.group : "none");
        engine::Destroy(&source->gameObject());
        step(1);
    }
}

TEST_F(AudioSourceTest, MixerChangesReachPlayingSources) {
    auto mixer = audio_test::StandardMixer();
    AudioSource* source = makeSource("Hit", audio_test::ConstantClip(2.f));
    source->outputAudioMixerGroup = mixer->FindMatchingGroups("SFX")[0];
    source->Play();
    step(1);
    EXPECT_NEAR(mixedLevel(), 1.f, 1e-6f);

    mixer->SetFloat("volume", -80.f);  // mute through the master
    step(1);
    EXPECT_EQ(mixedLevel(), 0.f);
    EXPECT_TRUE(source->isPlaying());  // silenced, not stopped

    mixer->SetFloat("volume", -20.f);
    source->mute = true;
    step(1);
    EXPECT_EQ(mixedLevel(), 0.f);
    source->mute = false;
    step(1);
    EXPECT_NEAR(mixedLevel(), 0.1f, 1e-5f);
}

TEST_F(AudioSourceTest, DestroyedSourceReleasesItsVoices) {
    AudioSource* source = makeSource("Hit", audio_test::ConstantClip(2.f));
    source->Play();
    source->PlayOneShot(audio_test::ConstantClip(2.f));
    step(1);
    EXPECT_EQ(audio.activeVoices(), 2);
    engine::Destroy(&source->gameObject());
    step(1);
    EXPECT_EQ(audio.activeVoices(), 0);
    EXPECT_EQ(mixedLevel(), 0.f);
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutChangingTheSource) {
    AudioSource* source = makeSource("Hit", audio_test::ConstantClip(1.f, 0.25f));
    source->volume = 0.8f;
    const auto shot = audio_test::ConstantClip(0.2f, 0.25f);
    source->PlayOneShot(shot, 0.5f);
    source->PlayOneShot(shot);
    EXPECT_FALSE(source->isPlaying());
    step(1, 0.1f);
    EXPECT_EQ(audio.activeVoices(), 2);
    EXPECT_NEAR(mixedLevel(), 0.25f * 0.8f * 1.5f, 1e-5f);
    step(3, 0.1f);  // the one-shots have ended
    EXPECT_EQ(audio.activeVoices(), 0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VoicesBeyondTheLimitAreDroppedWithAWarning) {
    const auto clip = audio_test::ConstantClip(1.f, 0.001f);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < engine::AudioSystem::kMaxVoices + 1; ++i) {
        sources.push_back(makeSource("Crowd", clip));
        sources.back()->Play();
    }
    step(1);
    EXPECT_EQ(audio.activeVoices(), engine::AudioSystem::kMaxVoices);
    EXPECT_TRUE(sources.front()->isPlaying());
    EXPECT_FALSE(sources.back()->isPlaying());  // enable order decides who is dropped
    EXPECT_TRUE(log.contains("voices busy", engine::LogLevel::Warning));

    sources.front()->Stop();
    sources.back()->Play();  // a freed voice is taken again
    step(1);
    EXPECT_TRUE(sources.back()->isPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutClipWarnsAndStaysStopped) {
    AudioSource* source = makeSource("Empty", nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.contains("'Empty': Play without a clip", engine::LogLevel::Warning));
}

}  // namespace
