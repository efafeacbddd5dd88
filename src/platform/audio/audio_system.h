#pragma once
// The audio system: owns the output and the voices, and once per frame (onRender, after the
// frame's destructions) brings every enabled audio source's state to the voices and reads their
// play positions back.
//
// Window mode opens an SDL audio device (48 kHz stereo float) and mixes the voices in its
// callback; the callback allocates nothing and the per-frame hand-over holds the device lock for
// one pass over the voice table. Headless mode (or a device that fails to open) has no output:
// voices advance by the frame's unscaled time, like a device that keeps playing while the game is
// paused, so sources still start, run and stop on the game's clock. Mix() renders the voices into
// a buffer in headless mode, which is how tests listen.
//
// At most kMaxVoices sounds play at once (main clips and one-shots together); a sound beyond that
// is dropped with a warning.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/data/asset.h"

namespace engine {

class AudioClip;
class AudioSource;
class VoiceMixer;

class AudioSystem : public System {
public:
    static constexpr int kMaxVoices = 64;

    // With useDevice, tries to open the default output device; on failure logs a warning and
    // runs headless.
    explicit AudioSystem(bool useDevice = false);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool hasDevice() const;
    // Voices in use after the last sync.
    int activeVoices() const;

    // Headless only: mixes `frames` frames of interleaved stereo into `out` (overwritten) and
    // advances the voices by them. Does nothing with a device (its callback mixes).
    void Mix(float* out, int frames);

    void onRender() override;

private:
    struct Owner;
    struct Device;
    void sync();
    void release(int voice);
    int acquire(AudioSource& source, const AssetRef<AudioClip>& clip, bool oneShot, float scale);

    // The enabled sources of the world running when the system was made.
    const std::vector<AudioSource*>& sources_;
    std::unique_ptr<VoiceMixer> mixer_;
    std::unique_ptr<Owner[]> owners_;
    std::unique_ptr<Device> device_;
    bool warnedFull_ = false;
};

}  // namespace engine
