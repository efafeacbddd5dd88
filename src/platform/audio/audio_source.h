#pragma once
// A sound emitter on a game object: plays one clip (optionally looping) through a mixer group,
// plus any number of overlapping one-shots.
//
// Play/Stop/Pause change the source's state at once (isPlaying() reads true right after Play);
// the audio system picks the change up once per frame, after the frame's destructions, and from
// then on the source's play position follows the output. A non-looping clip stops by itself at its
// end. Disabling or destroying the source stops it and its one-shots; enabling a source with
// playOnAwake and a clip starts it.
//
// The source's gain is clamp(volume, 0, 1) x its group's gain (audio_mixer.h), or 0 when muted.
// Changes to volume, pitch, loop, mute and the group apply from the next frame; a new clip applies
// from the next Play.

#include <array>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"

namespace engine {

class AudioSource : public Component {
public:
    static void Declare(TypeBuilder<AudioSource>& type);

    // --- Authored -----------------------------------------------------------------------
    AssetRef<AudioClip> clip;
    float volume = 1.f;  // 0-1
    float pitch = 1.f;   // playback speed factor, clamped to [kMinPitch, kMaxPitch]
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    // Run time: set in code (SoundManager-style routing); null plays straight to the output.
    AudioMixerGroup outputAudioMixerGroup;

    static constexpr float kMinPitch = 0.1f;
    static constexpr float kMaxPitch = 3.f;
    // One-shots asked for within one frame beyond this many are dropped (with a warning).
    static constexpr int kMaxPendingOneShots = 8;

    // Starts `clip` from the beginning (restarts it if playing). Nothing without a clip.
    void Play();
    void Stop();
    // Holds the play position; UnPause (or Play, from the start) resumes.
    void Pause();
    void UnPause();
    // Plays `oneShot` once on top of whatever plays, at volume x volumeScale, through the same
    // group. It does not change clip, isPlaying() or time().
    void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1.f);

    // True from Play until Stop, Pause or the end of a non-looping clip.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the clip.
    float time() const;
    // The gain the output applies now: clamp(volume) x group gain, 0 when muted.
    float effectiveGain() const;

    void OnEnable() override;
    void OnDisable() override;
    ~AudioSource() override;

    // Enabled sources in the order they were enabled (the audio system walks this).
    static const std::vector<AudioSource*>& enabledSources();

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };
    struct PendingShot {
        AssetRef<AudioClip> clip;
        float volumeScale = 1.f;
    };

    State state_ = State::Stopped;
    bool startPending_ = false;    // Play since the last sync
    AssetRef<AudioClip> playing_;  // the clip Play started
    double position_ = 0.0;        // frames into playing_
    int voice_ = -1;               // the system's voice for the main clip, -1 for none
    std::array<PendingShot, kMaxPendingOneShots> shots_{};
    int shotCount_ = 0;
    bool listed_ = false;
};

}  // namespace engine
