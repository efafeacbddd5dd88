/*
 * Keeps the playback state that game code changes and the audio system acts on later. Play and
 * PlayOneShot only record requests, in startPending_ and shots_, and AudioSystem::sync turns them
 * into voices and clears them. Enabling puts a source on a per-thread list, which is how the
 * system finds it; disabling or destroying takes it off.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/data/reflect.h"

namespace engine {

namespace {

std::vector<AudioSource*>& listed() {
    static thread_local std::vector<AudioSource*> sources;
    return sources;
}

void unlist(AudioSource* source) {
    auto& all = listed();
    all.erase(std::remove(all.begin(), all.end(), source), all.end());
}

}  // namespace

const std::vector<AudioSource*>& AudioSource::enabledSources() {
    return listed();
}

AudioSource::~AudioSource() {
    // Covers a source destroyed without OnDisable, which would leave a dangling pointer in the
    // list.
    if (listed_) unlist(this);
}

void AudioSource::OnEnable() {
    if (!listed_) {
        listed().push_back(this);
        listed_ = true;
    }
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    shotCount_ = 0;
    // Drops the clip references now, since sync no longer visits an unlisted source to do it.
    for (auto& shot : shots_) shot.clip.reset();
    if (listed_) {
        unlist(this);
        listed_ = false;
    }
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource on '" + gameObject().name() + "': Play without a clip");
        return;
    }
    state_ = State::Playing;
    startPending_ = true;
    // Keeps the clip being started, so assigning clip afterwards does not affect this start.
    playing_ = clip;
    position_ = 0.0;
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    // A Play followed by Stop before the next sync therefore starts nothing.
    startPending_ = false;
    position_ = 0.0;
}

void AudioSource::Pause() {
    // startPending_ is left alone, so Play followed by Pause in one frame gives a voice that
    // starts out paused.
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    if (shotCount_ == kMaxPendingOneShots) {
        Log::Warning("AudioSource on '" + gameObject().name() +
                     "': too many one-shots in one frame, one dropped");
        return;
    }
    shots_[shotCount_++] = {oneShot, volumeScale};
}

float AudioSource::time() const {
    // Positions count frames at the clip rate, so 24000 reads as 0.5 s.
    return static_cast<float>(position_ / AudioClip::kSampleRate);
}

float AudioSource::effectiveGain() const {
    if (mute) return 0.f;
    const float v = volume > 0.f ? (volume < 1.f ? volume : 1.f) : 0.f;  // NaN reads as 0
    return v * outputAudioMixerGroup.gain();
}

// outputAudioMixerGroup is not listed because it is set in code.
void AudioSource::Declare(TypeBuilder<AudioSource>& type) {
    type.name("AudioSource")
        .FIELD(clip)
        .FIELD(volume)
        .range(0, 1)
        .FIELD(pitch)
        .FIELD(loop)
        .FIELD(playOnAwake)
        .FIELD(mute)
        .METHOD(Play)
        .METHOD(Stop)
        .METHOD(Pause)
        .METHOD(UnPause);
}

}  // namespace engine
