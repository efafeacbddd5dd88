/*
 * Turns an authored sound definition or a WAV file into interleaved stereo floats at 48 kHz.
 * OnEnable picks the route: an empty file goes to Synthesize, anything else passes two path checks
 * and then LoadWav. Both routes clear error_ first and report trouble through fail, which empties
 * the samples, so a failed clip has length 0. FromSamples bypasses all this and copies mono data
 * straight in. The asset root that files are joined to is kept per thread.
 */
#include "platform/audio/audio_clip.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>

#include "platform/core/log.h"
#include "platform/data/asset_paths.h"
#include "platform/data/data_errors.h"
#include "platform/data/reflect.h"

namespace engine {

namespace {

std::string& assetRootStorage() {
    // Each thread has its own root, so a folder set on one thread is not seen by another.
    static thread_local std::string root;
    return root;
}

// xorshift32 with a fixed seed: the same noise every run, independent of the game's random state.
struct NoiseSource {
    // The state must not be 0: xorshift maps 0 to itself and would yield a constant. A nonzero
    // state never reaches 0.
    uint32_t state = 0x9E3779B9u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.f - 1.f;  // [-1, 1)
    }
};

// The waveforms other than Sine use plain arithmetic on the phase. Triangle starts at its low
// point: phase 0 gives -1, 0.25 gives 0, 0.5 gives 1 and 0.75 gives 0 again. A value outside the
// enum gives silence.
float tone(Waveform waveform, double phase) {  // phase in [0, 1)
    switch (waveform) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
        case Waveform::Square:
            return phase < 0.5 ? 1.f : -1.f;
        case Waveform::Triangle:
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Waveform::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
    }
    return 0.f;
}

// Both bounds are inclusive and NaN fails, which is why callers that must exclude 0 test for it
// separately.
bool finiteIn(float v, float lo, float hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

}  // namespace

void AudioClip::setAssetRoot(std::string folder) {
    assetRootStorage() = std::move(folder);
}
const std::string& AudioClip::assetRoot() {
    std::string& root = assetRootStorage();
    // An empty string means unset, so the default is looked up on first use and then kept.
    if (root.empty()) root = DefaultAssetRoot().string();
    return root;
}

// Returns false so that callers can report and leave in one statement. Samples are cleared here
// because a conversion may already have filled them.
bool AudioClip::fail(const std::string& field, const std::string& problem) {
    samples_.clear();
    const std::string file =
        !assetPath().empty() ? assetPath() + std::string(kAssetFileEnding) : "audio clip '" + name() + "'";
    error_ = DataError{file, "", "AudioClip." + field, problem}.text();
    Log::Error(error_);
    return false;
}

void AudioClip::OnEnable() {
    if (file.empty()) {
        Synthesize();
        return;
    }
    // This has to come before the join below: joining an absolute path with operator/ would
    // discard the asset root.
    if (!IsSafeAssetPath(file)) {
        fail("file", "'" + file + "' must be a relative path inside the asset folder");
        return;
    }
    const std::filesystem::path path = std::filesystem::path(assetRoot()) / file;
    // Checks the joined path against the root, which the test on the text of the file field alone
    // cannot do.
    if (!ResolvesInside(assetRoot(), path)) {
        fail("file", "'" + file + "': " + OutsideAssetFolderMessage(assetRoot(), path));
        return;
    }
    LoadWav(path.string());
}

bool AudioClip::Synthesize() {
    error_.clear();
    const float nyquist = kSampleRate / 2.f;
    if (!finiteIn(duration, 0.f, kMaxDuration) || duration == 0.f)
        return fail("duration",
                    "must be above 0 and at most " + std::to_string(static_cast<int>(kMaxDuration)) + " s");
    if (!finiteIn(frequency, 0.f, nyquist) || frequency == 0.f)
        return fail("frequency",
                    "must be above 0 and below " + std::to_string(static_cast<int>(nyquist)) + " Hz");
    if (!finiteIn(amplitude, 0.f, 1.f)) return fail("amplitude", "must be within 0-1");
    if (!finiteIn(noise, 0.f, 1.f)) return fail("noise", "must be within 0-1");
    if (!finiteIn(sustain, 0.f, 1.f)) return fail("sustain", "must be within 0-1");
    for (auto [value, field] : {std::pair{attack, "attack"}, {decay, "decay"}, {release, "release"}})
        if (!finiteIn(value, 0.f, kMaxDuration)) return fail(field, "must be a time of 0 s or more");

    // Rounds to whole frames: 0.12 s gives 5760.
    const int count = static_cast<int>(std::lround(static_cast<double>(duration) * kSampleRate));
    samples_.assign(static_cast<size_t>(count) * kChannels, 0.f);
    NoiseSource rng;
    // Cycles per frame: 660 Hz gives 0.01375. The frequency limit keeps this at 0.5 or less, so
    // one subtraction per frame is enough to hold the phase in [0, 1).
    const double step = static_cast<double>(frequency) / kSampleRate;
    double phase = 0.0;
    // Negative when release is longer than duration; the fade then covers the whole clip and
    // starts below full level.
    const double releaseAt = static_cast<double>(duration) - release;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double env;
        // A zero attack or decay makes its test false, so neither division sees 0. With attack
        // 0.005, decay 0.04 and sustain 0.5, t = 0.025 is halfway down the decay and gives 0.75.
        if (t < attack)
            env = t / attack;
        else if (t < attack + decay)
            env = 1.0 - (1.0 - sustain) * (t - attack) / decay;
        else
            env = sustain;
        // The fade multiplies whatever stage the envelope is in. With duration 0.12 and release
        // 0.05 it starts at 0.07, and at 0.095 the level is halved.
        if (release > 0 && t > releaseAt) env *= (duration - t) / release;
        const float wave = tone(waveform, phase);
        // The blend weights add up to 1, so mixing in noise does not push the value past
        // amplitude.
        const float value = static_cast<float>(amplitude * env * ((1.f - noise) * wave + noise * rng.next()));
        samples_[2 * i] = samples_[2 * i + 1] = value;
        phase += step;
        if (phase >= 1.0) phase -= 1.0;
    }
    return true;
}

bool AudioClip::LoadWav(const std::string& path) {
    error_.clear();
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(path.c_str(), &wav, &data, &bytes) == nullptr)
        return fail("file", "cannot load WAV '" + path + "': " + SDL_GetError());
    const double inputSeconds =
        static_cast<double>(bytes) / (SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels) / wav.freq;
    // Written as a negated comparison so that NaN is refused too. A zero frame size or rate gives
    // NaN or infinity here and so never reaches the divisions below. 16-bit stereo at 44100 Hz has
    // 4 bytes per frame, so 176400 bytes count as 1 s.
    if (!(inputSeconds <= kMaxWavSeconds)) {
        SDL_FreeWAV(data);
        return fail("file", "WAV '" + path + "' is longer than " +
                                std::to_string(static_cast<int>(kMaxWavSeconds)) + " s");
    }
    SDL_AudioStream* stream =
        SDL_NewAudioStream(wav.format, wav.channels, wav.freq, AUDIO_F32SYS, kChannels, kSampleRate);
    // SDL's resampler holds back the last few milliseconds of a stream even after a flush, so
    // the input gets a tail of silence and the output is cut back to the input's length.
    const int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    const size_t inputFrames = frameBytes > 0 ? bytes / static_cast<Uint32>(frameBytes) : 0;
    // The length the clip should have after resampling: 22050 frames at 44100 Hz become 24000.
    const size_t outputFrames =
        static_cast<size_t>(std::llround(static_cast<double>(inputFrames) * kSampleRate / wav.freq));
    // A tenth of a second plus 64 frames, 4474 frames at 44100 Hz. The fill is the format's own
    // silence byte, which is not 0 for unsigned samples.
    std::vector<Uint8> tail(static_cast<size_t>(frameBytes) * static_cast<size_t>(wav.freq / 10 + 64),
                            wav.silence);
    // The chain stops at the first failure, so a null stream is never used.
    bool ok = stream != nullptr && SDL_AudioStreamPut(stream, data, static_cast<int>(bytes)) == 0 &&
              SDL_AudioStreamPut(stream, tail.data(), static_cast<int>(tail.size())) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        const int available = SDL_AudioStreamAvailable(stream);
        samples_.assign(static_cast<size_t>(available) / sizeof(float), 0.f);
        const int got = SDL_AudioStreamGet(stream, samples_.data(), available);
        ok = got >= 0;
        if (ok) {
            const size_t frames = static_cast<size_t>(got) / sizeof(float) / kChannels;
            // Cuts off the converted tail; if SDL returned less than expected, what came out is
            // kept as it is.
            samples_.resize((frames < outputFrames ? frames : outputFrames) * kChannels);
        }
    }
    // Read before the frees below, since a later SDL call may replace the message.
    const std::string sdlError = ok ? "" : SDL_GetError();
    if (stream != nullptr) SDL_FreeAudioStream(stream);
    SDL_FreeWAV(data);
    if (!ok) return fail("file", "cannot convert WAV '" + path + "': " + sdlError);
    return true;
}

// Copies each mono value to both channels. OnEnable must not be run on such a clip while file is
// empty: it would replace these samples with a synthesised tone.
AssetRef<AudioClip> AudioClip::FromSamples(std::span<const float> mono, std::string name) {
    auto clip = std::make_shared<AudioClip>();
    clip->setName(std::move(name));
    clip->samples_.resize(mono.size() * kChannels);
    for (size_t i = 0; i < mono.size(); ++i) clip->samples_[2 * i] = clip->samples_[2 * i + 1] = mono[i];
    return clip;
}

// Lists the authored fields only; samples_ and error_ are results that OnEnable produces again.
void AudioClip::Declare(TypeBuilder<AudioClip>& type) {
    type.name("AudioClip")
        .menu(AssetMenu{"Audio/Audio Clip", "New Audio Clip", 0})
        .FIELD(file)
        .FIELD(waveform)
        .FIELD(frequency)
        .FIELD(duration)
        .FIELD(amplitude)
        .FIELD(noise)
        .FIELD(attack)
        .FIELD(decay)
        .FIELD(sustain)
        .FIELD(release);
}

}  // namespace engine
