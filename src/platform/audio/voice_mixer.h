#pragma once
// The voice table the output mixes: plain data, no allocation, no locking of its own. The audio
// system owns it and guards it with the device lock; the device callback only calls mix().

#include <array>
#include <cstdint>

namespace engine {

struct Voice {
    const float* samples = nullptr;  // interleaved stereo; kept alive by the audio system
    uint32_t frames = 0;
    double position = 0.0;    // frames
    float step = 1.f;         // frames advanced per output frame (the pitch)
    float gain = 0.f;         // target gain
    float currentGain = 0.f;  // gain reached at the end of the last mix (ramps to `gain`)
    bool active = false;
    bool loop = false;
    bool paused = false;
    bool finished = false;  // a non-looping voice reached its end; the system frees it
};

class VoiceMixer {
public:
    static constexpr int kMaxVoices = 64;

    // Overwrites `out` (frames x 2 floats) with the sum of the active voices, clipped to [-1, 1].
    // Gains ramp linearly from their previous value over the buffer, so level changes never
    // click.
    void mix(float* out, int frames);
    // Moves the voices on by `frames` output frames without producing sound (headless).
    void advance(double frames);

    std::array<Voice, kMaxVoices> voices{};

private:
    static bool move(Voice& v, double frames);
};

}  // namespace engine
