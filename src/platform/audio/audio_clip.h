#pragma once
// Audio clips: sample data in the output format (interleaved stereo float at kSampleRate), made
// from a WAV file or synthesised from a short definition in data.
//
// A clip asset names either a WAV file ("file", a path under assets/) or a synthesised sound:
//   { "waveform": "Square", "frequency": 660, "duration": 0.12, "amplitude": 0.4, "noise": 0.1,
//     "attack": 0.005, "decay": 0.04, "sustain": 0.5, "release": 0.05 }
// The sound is the tone (waveform at `frequency` Hz) blended with white noise by `noise` (0 = pure
// tone, 1 = pure noise), scaled by `amplitude` and shaped by an ADSR envelope: rise to full over
// `attack` s, fall to `sustain` (a level, 0-1) over `decay` s, hold, then fade to silence over the
// last `release` s of `duration`. The noise uses its own fixed seed, so a clip is the same on
// every run and never touches the game's random sequence.
//
// Samples are made in OnEnable (when the asset is loaded). A bad definition logs an error naming
// the asset file and the field ("Sounds/Hit.asset.json: AudioClip.frequency: ...") and leaves the
// clip empty (length 0, plays as nothing).

#include <span>
#include <string>
#include <vector>

#include "platform/data/asset.h"
#include "platform/data/declare.h"

namespace engine {

DECLARED_ENUM(Waveform, Sine, Square, Triangle, Saw);

class AudioClip : public Asset {
public:
    static void Declare(TypeBuilder<AudioClip>& type);

    static constexpr int kSampleRate = 48000;  // frames per second
    static constexpr int kChannels = 2;
    static constexpr float kMaxDuration = 30.f;     // s, for synthesised clips
    static constexpr float kMaxWavSeconds = 600.f;  // s, for WAV files

    // --- Authored -----------------------------------------------------------------------
    // WAV file, relative to the asset folder with its ending ("Sounds/hit.wav"); when set, the
    // synthesis fields are ignored.
    std::string file;
    Waveform waveform = Waveform::Sine;
    float frequency = 440.f;  // Hz
    float duration = 0.2f;    // s
    float amplitude = 0.5f;   // peak, 0-1
    float noise = 0.f;        // 0-1
    float attack = 0.f;       // s
    float decay = 0.f;        // s
    float sustain = 1.f;      // level, 0-1
    float release = 0.f;      // s

    // Loads the WAV file or synthesises, depending on `file`.
    void OnEnable() override;

    // Synthesises from the fields above, replacing the samples. False (and logs) when a field is
    // out of range.
    bool Synthesize();
    // Loads and converts a WAV file; `path` is a path on disk. False (and logs) on failure.
    bool LoadWav(const std::string& path);
    // A clip from mono samples at kSampleRate (tests, procedural sounds).
    static AssetRef<AudioClip> FromSamples(std::span<const float> mono, std::string name = {});

    // Length in seconds.
    float length() const { return static_cast<float>(frames()) / kSampleRate; }
    // Number of sample frames (one value per channel each).
    int frames() const { return static_cast<int>(samples_.size() / kChannels); }
    // Interleaved stereo samples, frames() * kChannels values.
    const std::vector<float>& samples() const { return samples_; }
    // Empty when the clip loaded; otherwise what went wrong.
    const std::string& loadError() const { return error_; }

    // Folder that `file` paths are relative to; DefaultAssetRoot() unless set (the app sets its
    // asset folder at start-up, tests their own).
    static void setAssetRoot(std::string folder);
    static const std::string& assetRoot();

private:
    bool fail(const std::string& field, const std::string& problem);  // always false

    std::vector<float> samples_;
    std::string error_;
};

}  // namespace engine
