/*
 * Connects audio sources to a fixed set of mixer voices and, when one can be opened, to an SDL
 * output device. Each onRender runs sync, which first updates or frees the voices in use and then
 * starts what the sources have asked for. With a device, SDL's callback pulls the sound and sync
 * holds the device lock while it changes voices. Without one, sync advances the voices by elapsed
 * time, so clips still end, and Mix can be called for output.
 */
#include "platform/audio/audio_system.h"

#include <SDL.h>

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/voice_mixer.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace engine {

// owners_ and the mixer's voices are parallel arrays that share one index.
static_assert(AudioSystem::kMaxVoices == VoiceMixer::kMaxVoices);

// Main-thread side of a voice: who it plays for, and the clip whose samples it reads (held here
// so the callback never reads freed memory).
struct AudioSystem::Owner {
    Ref<AudioSource> source;
    AssetRef<AudioClip> clip;
    bool oneShot = false;
    float scale = 1.f;
};

struct AudioSystem::Device {
    SDL_AudioDeviceID id = 0;

    static void callback(void* user, Uint8* stream, int bytes) {
        auto* mixer = static_cast<VoiceMixer*>(user);
        // One frame is two floats, 8 bytes, so a 4096-byte buffer asks for 512 frames.
        mixer->mix(reinterpret_cast<float*>(stream),
                   bytes / static_cast<int>(sizeof(float) * AudioClip::kChannels));
    }

    // A Device is created only after SDL_InitSubSystem succeeded, so the quit here balances it,
    // even when opening failed and id is still 0.
    ~Device() {
        if (id != 0) SDL_CloseAudioDevice(id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

namespace {

// Zero, negative and NaN pitches give 0.1, and 5 gives 3.
float pitchStep(float pitch) {
    if (!(pitch > AudioSource::kMinPitch)) return AudioSource::kMinPitch;  // also NaN
    return pitch < AudioSource::kMaxPitch ? pitch : AudioSource::kMaxPitch;
}

// Holds the device lock for the hand-over, when there is a device.
class DeviceLock {
public:
    // While the lock is held SDL does not run the callback, so it cannot see a half-written voice.
    explicit DeviceLock(SDL_AudioDeviceID id) : id_(id) {
        if (id_ != 0) SDL_LockAudioDevice(id_);
    }
    ~DeviceLock() {
        if (id_ != 0) SDL_UnlockAudioDevice(id_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID id_;
};

}  // namespace

AudioSystem::AudioSystem(bool useDevice)
    : sources_(AudioSource::enabledSources(World::current())),
      mixer_(std::make_unique<VoiceMixer>()),
      owners_(std::make_unique<Owner[]>(kMaxVoices)) {
    if (!useDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no audio subsystem (") + SDL_GetError() +
                     "); running without sound");
        return;
    }
    auto device = std::make_unique<Device>();
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioClip::kChannels;
    want.samples = 512;  // about 11 ms at 48 kHz
    want.callback = &Device::callback;
    // The callback keeps this raw pointer, so the mixer must outlive the device.
    want.userdata = mixer_.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants, so the callback always
    // sees 48 kHz stereo float.
    device->id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->id == 0) {
        Log::Warning(std::string("audio: cannot open the output device (") + SDL_GetError() +
                     "); running without sound");
        return;  // ~Device quits the subsystem
    }
    // SDL opens devices paused; this starts the callback.
    SDL_PauseAudioDevice(device->id, 0);
    device_ = std::move(device);
    Log::Info("audio: output device open, 48000 Hz stereo");
}

AudioSystem::~AudioSystem() {
    device_.reset();  // stops the callback before the voices go
    // Sources that were sounding here end, so none is left "playing" with nothing behind it.
    for (int i = 0; i < kMaxVoices; ++i) {
        AudioSource* s = owners_[i].source.get();
        // Slots of one-shots fail this test as well, since voice_ only ever names the main clip's
        // voice.
        if (s == nullptr || s->voice_ != i) continue;
        s->voice_ = -1;
        // A start that has not been picked up yet never sounded here, so its request is left
        // standing.
        if (!s->startPending_) s->Stop();
    }
}

bool AudioSystem::hasDevice() const {
    return device_ != nullptr;
}

int AudioSystem::activeVoices() const {
    int n = 0;
    for (const Voice& v : mixer_->voices) n += v.active ? 1 : 0;
    return n;
}

void AudioSystem::Mix(float* out, int frames) {
    // With a device the callback already advances the voices, and a second reader would skip
    // sound. The buffer is left untouched.
    if (device_) return;
    mixer_->mix(out, frames);
}

void AudioSystem::onRender() {
    sync();
}

void AudioSystem::release(int voice) {
    // The voice lets go of its sample pointer before the clip that owns the samples is released.
    mixer_->voices[voice] = Voice{};
    owners_[voice].clip.reset();
    owners_[voice].source.reset();
}

// Takes the first inactive slot and returns its index, or -1 when all are busy. The clip must not
// be null; Play and PlayOneShot see to that. The caller fills in gain, step and flags, and must
// still hold the device lock.
int AudioSystem::acquire(AudioSource& source, const AssetRef<AudioClip>& clip, bool oneShot, float scale) {
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = mixer_->voices[i];
        if (v.active) continue;
        owners_[i] = {Ref<AudioSource>(&source), clip, oneShot, scale};
        v = Voice{};
        v.samples = clip->samples().data();
        v.frames = static_cast<uint32_t>(clip->frames());
        v.active = true;
        // An empty clip counts as finished from the start, so the next sync frees its slot.
        v.finished = v.frames == 0;
        return i;
    }
    if (!warnedFull_) {
        Log::Warning("audio: all " + std::to_string(kMaxVoices) + " voices busy; a sound on '" +
                     source.gameObject().name() + "' was dropped");
        // Keeps a full voice table from logging on each further drop.
        warnedFull_ = true;
    }
    return -1;
}

void AudioSystem::sync() {
    DeviceLock lock(device_ ? device_->id : 0);
    // At 1/60 s per frame this moves the voices on by 800 output frames.
    if (!device_) mixer_->advance(static_cast<double>(Time::unscaledDeltaTime()) * AudioClip::kSampleRate);

    // Voices in use: drop those whose source went away, stopped or finished; bring the rest up
    // to date and read the main clips' positions back.
    for (int i = 0; i < kMaxVoices; ++i) {
        // This pass comes before the starts so that slots freed here can be used again in the same
        // sync.
        Voice& v = mixer_->voices[i];
        if (!v.active) continue;
        Owner& o = owners_[i];
        AudioSource* s = o.source.get();
        const bool main = !o.oneShot;
        // A one-shot ignores Stop and ends early only when its source is gone or disabled. A main
        // voice also goes when its source is stopped or no longer points at this slot.
        if (s == nullptr || !s->listed_ ||
            (main && (s->voice_ != i || s->state_ == AudioSource::State::Stopped))) {
            if (s != nullptr && main && s->voice_ == i) s->voice_ = -1;
            release(i);
            continue;
        }
        if (v.finished) {
            if (main) {
                s->voice_ = -1;
                // If Play was called again as the clip ended, the state must stay Playing for the
                // start below.
                if (!s->startPending_) {
                    s->state_ = AudioSource::State::Stopped;
                    s->position_ = 0.0;
                }
            }
            release(i);
            continue;
        }
        v.gain = s->effectiveGain() * o.scale;
        v.step = pitchStep(s->pitch);
        if (main) {
            v.loop = s->loop;
            v.paused = s->state_ == AudioSource::State::Paused;
            // With a start pending, position_ is the 0 set by Play, and the old voice's position
            // must not overwrite it.
            if (!s->startPending_) s->position_ = v.position;
        }
    }

    // Starts asked for since the last sync.
    for (AudioSource* s : sources_) {
        if (s->startPending_) {
            s->startPending_ = false;
            // Freeing the old voice first means a restart always finds a slot, even when all the
            // others are busy.
            if (s->voice_ >= 0) {
                release(s->voice_);
                s->voice_ = -1;
            }
            const int i = acquire(*s, s->playing_, false, 1.f);
            if (i >= 0) {
                s->voice_ = i;
                Voice& v = mixer_->voices[i];
                // Both gains are set so that the new voice begins at its target level; the update
                // pass above writes only gain.
                v.gain = v.currentGain = s->effectiveGain();
                v.step = pitchStep(s->pitch);
                v.loop = s->loop;
                v.paused = s->state_ == AudioSource::State::Paused;
            } else {
                // With no free voice the source must not go on reporting that it plays.
                s->state_ = AudioSource::State::Stopped;
            }
        }
        for (int k = 0; k < s->shotCount_; ++k) {
            AudioSource::PendingShot& shot = s->shots_[k];
            // Negative and NaN scales become 0.
            const float scale = shot.volumeScale > 0.f ? shot.volumeScale : 0.f;
            const int i = acquire(*s, shot.clip, true, scale);
            if (i >= 0) {
                Voice& v = mixer_->voices[i];
                // loop and paused are not copied from the source, so those settings do not carry
                // over to one-shots.
                v.gain = v.currentGain = s->effectiveGain() * scale;
                v.step = pitchStep(s->pitch);
            }
            shot.clip.reset();
        }
        s->shotCount_ = 0;
    }
}

}  // namespace engine
