// The audio path allocates nothing once sounds are playing: neither the per-frame hand-over nor
// the mixing the device callback does. Counts operator new on the calling thread.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "audio_test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "support/world_fixture.h"

namespace {
thread_local long t_allocations = 0;
}

void* operator new(std::size_t size) {
    ++t_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

class AudioAllocationTest : public testing_support::WorldTest {
protected:
    AudioAllocationTest() { world.addSystem(&audio); }
    ~AudioAllocationTest() override { world.removeSystem(&audio); }
    engine::AudioSystem audio;
};

TEST_F(AudioAllocationTest, PlayingFramesAndMixingAllocateNothing) {
    auto mixer = audio_test::StandardMixer();
    const auto music = audio_test::ConstantClip(1.f, 0.1f);
    const auto hit = audio_test::ConstantClip(0.05f, 0.1f);
    std::vector<engine::AudioSource*> sources;
    for (const char* group : {"Music", "SFX", "UI"}) {
        auto* source = world.CreateGameObject(group)->AddComponent<engine::AudioSource>();
        source->clip = music;
        source->loop = true;
        source->outputAudioMixerGroup = mixer->FindMatchingGroups(group)[0];
        source->Play();
        sources.push_back(source);
    }
    std::vector<float> buffer(512 * 2);
    step(2);

    const long before = t_allocations;
    for (int frame = 0; frame < 100; ++frame) {
        mixer->SetFloat("sfx", -0.5f * static_cast<float>(frame % 40));
        sources[1]->PlayOneShot(hit);  // one-shots start and end within these frames
        if (frame % 10 == 0) sources[2]->Play();
        audio.onRender();
        audio.Mix(buffer.data(), 512);
    }
    EXPECT_EQ(t_allocations - before, 0);
    EXPECT_GT(audio.activeVoices(), 3);
}

}  // namespace
