// The device path: SDL's "dummy" driver opens a real device whose callback runs on SDL's audio
// thread and discards the sound. Checks the hand-over between the frame and the callback, not
// timing: the assertions hold however far the callback has got.

#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "support/world_fixture.h"

namespace {

class AudioDeviceTest : public testing_support::WorldTest {
protected:
    AudioDeviceTest() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
    ~AudioDeviceTest() override { ::unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(AudioDeviceTest, SourcesStartAndStopThroughTheDevice) {
    engine::AudioSystem audio(true);
    if (!audio.hasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    world.addSystem(&audio);
    auto mixer = audio_test::StandardMixer();
    auto* source = world.CreateGameObject("Music")->AddComponent<engine::AudioSource>();
    source->clip = audio_test::ConstantClip(1.f, 0.2f);
    source->loop = true;
    source->outputAudioMixerGroup = mixer->FindMatchingGroups("Music")[0];
    source->Play();
    source->PlayOneShot(audio_test::ConstantClip(20.f, 0.2f));
    step(5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(audio.activeVoices(), 2);
    float buffer[64];
    audio.Mix(buffer, 32);  // the device mixes; Mix leaves the voices alone
    EXPECT_EQ(audio.activeVoices(), 2);

    engine::Destroy(&source->gameObject());
    step(1);
    EXPECT_EQ(audio.activeVoices(), 0);
    world.removeSystem(&audio);
}

TEST_F(AudioDeviceTest, UnknownDriverFallsBackToHeadless) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::AudioSystem audio(true);
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_TRUE(log.contains("running without sound", engine::LogLevel::Warning));
}

}  // namespace
