#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

using engine::AudioClip;
using engine::Waveform;

float peak(const AudioClip& clip) {
    float p = 0.f;
    for (float s : clip.samples()) p = std::max(p, std::abs(s));
    return p;
}

engine::AssetRef<AudioClip> synth(Waveform waveform, float duration, float noise = 0.f) {
    auto clip = std::make_shared<AudioClip>();
    clip->waveform = waveform;
    clip->frequency = 440.f;
    clip->duration = duration;
    clip->amplitude = 0.5f;
    clip->noise = noise;
    clip->OnEnable();
    return clip;
}

TEST(AudioClip, SynthesisedClipHasTheRequestedLengthAndSound) {
    struct Case {
        Waveform waveform;
        float noise;
        float duration;
    };
    const Case cases[] = {{Waveform::Sine, 0.f, 0.25f},
                          {Waveform::Square, 0.f, 0.1f},
                          {Waveform::Triangle, 0.f, 1.f},
                          {Waveform::Saw, 0.f, 0.05f},
                          {Waveform::Sine, 1.f, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.waveform) << " noise " << c.noise << " " << c.duration << " s");
        auto clip = synth(c.waveform, c.duration, c.noise);
        EXPECT_TRUE(clip->loadError().empty());
        EXPECT_EQ(clip->frames(), std::lround(c.duration * AudioClip::kSampleRate));
        EXPECT_NEAR(clip->length(), c.duration, 1e-4f);
        EXPECT_GT(peak(*clip), 0.4f);  // audible
        EXPECT_LE(peak(*clip), 0.5f);  // never above the amplitude
        for (int i = 0; i < clip->frames(); ++i)
            ASSERT_EQ(clip->samples()[2 * i], clip->samples()[2 * i + 1]);
    }
}

TEST(AudioClip, EnvelopeShapesTheStartAndTheEnd) {
    auto clip = std::make_shared<AudioClip>();
    clip->waveform = Waveform::Square;  // constant magnitude: the envelope shows directly
    clip->amplitude = 1.f;
    clip->duration = 1.f;
    clip->attack = 0.1f;
    clip->decay = 0.1f;
    clip->sustain = 0.5f;
    clip->release = 0.2f;
    clip->OnEnable();
    const auto level = [&](float t) {
        return std::abs(clip->samples()[2 * static_cast<size_t>(t * AudioClip::kSampleRate)]);
    };
    EXPECT_EQ(level(0.f), 0.f);
    EXPECT_NEAR(level(0.05f), 0.5f, 1e-3f);  // halfway up the attack
    EXPECT_NEAR(level(0.1f), 1.f, 1e-3f);
    EXPECT_NEAR(level(0.15f), 0.75f, 1e-3f);  // halfway down the decay
    EXPECT_NEAR(level(0.5f), 0.5f, 1e-3f);    // sustain
    EXPECT_NEAR(level(0.9f), 0.25f, 1e-3f);   // halfway through the release
    EXPECT_LT(level(0.9999f), 1e-3f);
}

TEST(AudioClip, NoiseIsTheSameEveryTime) {
    auto a = synth(Waveform::Sine, 0.1f, 0.5f);
    auto b = synth(Waveform::Sine, 0.1f, 0.5f);
    EXPECT_EQ(a->samples(), b->samples());
}

TEST(AudioClip, BadDefinitionNamesTheAssetAndFieldAndLeavesTheClipEmpty) {
    engine::Log::setConsoleEnabled(false);
    struct Case {
        const char* field;
        void (*spoil)(AudioClip&);
    };
    const Case cases[] = {
        {"duration", [](AudioClip& c) { c.duration = 0.f; }},
        {"duration", [](AudioClip& c) { c.duration = 1e6f; }},
        {"frequency", [](AudioClip& c) { c.frequency = -5.f; }},
        {"frequency", [](AudioClip& c) { c.frequency = 30000.f; }},
        {"amplitude", [](AudioClip& c) { c.amplitude = NAN; }},
        {"noise", [](AudioClip& c) { c.noise = 2.f; }},
        {"release", [](AudioClip& c) { c.release = -1.f; }},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        auto clip = std::make_shared<AudioClip>();
        clip->setName("Click");
        c.spoil(*clip);
        clip->OnEnable();
        EXPECT_EQ(clip->frames(), 0) << c.field;
        EXPECT_TRUE(log.contains(std::string("audio clip 'Click': AudioClip.") + c.field + ":",
                                 engine::LogLevel::Error))
            << c.field;
    }
}

// A 16-bit PCM WAV file, the common authoring format.
void writeWav(const std::filesystem::path& path, int rate, int channels,
              const std::vector<int16_t>& samples) {
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

class AudioClipWavTest : public ::testing::Test {
protected:
    AudioClipWavTest()
        : folder(std::filesystem::temp_directory_path() / ("laneclash-audio-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder / "Sounds");
        engine::Log::setConsoleEnabled(false);
        AudioClip::setAssetRoot(folder.string());  // the asset folder of this test's world
    }
    ~AudioClipWavTest() override { std::filesystem::remove_all(folder); }
    engine::World world;
    std::filesystem::path folder;
};

TEST_F(AudioClipWavTest, MonoFileIsConvertedToTheOutputFormat) {
    // Half a second of a constant half-level signal at 22.05 kHz, mono.
    writeWav(folder / "Sounds/hit.wav", 22050, 1, std::vector<int16_t>(11025, 16384));
    auto clip = std::make_shared<AudioClip>();
    clip->file = "Sounds/hit.wav";
    clip->OnEnable();
    ASSERT_TRUE(clip->loadError().empty()) << clip->loadError();
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    const float middle = clip->samples()[2 * (clip->frames() / 2)];
    EXPECT_NEAR(middle, 0.5f, 0.01f);
    EXPECT_EQ(middle, clip->samples()[2 * (clip->frames() / 2) + 1]);  // both channels
}

TEST_F(AudioClipWavTest, MissingBrokenOrOutsideFileNamesTheFile) {
    { std::ofstream(folder / "Sounds/broken.wav") << "not a wav"; }
    writeWav(folder / "outside.wav", 22050, 1, std::vector<int16_t>(100, 0));
    const std::string outside = (folder / "outside.wav").string();
    for (const std::string& file : {std::string("Sounds/missing.wav"), std::string("Sounds/broken.wav"),
                                    std::string("Sounds/../outside.wav"), outside}) {
        engine::LogCapture log;
        auto clip = std::make_shared<AudioClip>();
        clip->setName("Hit");
        clip->file = file;
        clip->OnEnable();
        EXPECT_EQ(clip->frames(), 0) << file;
        EXPECT_TRUE(log.contains("audio clip 'Hit': AudioClip.file:", engine::LogLevel::Error)) << file;
        EXPECT_NE(clip->loadError().find(file), std::string::npos) << clip->loadError();
    }
}

}  // namespace
