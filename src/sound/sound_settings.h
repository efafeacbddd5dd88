#pragma once
// The game's sound list with the master and per-category volumes, the mute flag and the mixer
// they drive. It is also a list of Sound: every list member forwards to `Sounds`.
//
// Volumes are 0-1 and reach the mixer's exposed parameters in decibels as value x 80 - 80
// ("volume" master, "sfx", "ui", "music"; -80 silent, 0 full). Registrations made at run time
// live in the loaded asset only. The mute is the player's setting: it is kept in the preference
// store (kMuteKey, 1 muted, 0 not) and applied when the sounds start, so it survives scene loads
// and restarts; the authored `mute` holds only while nothing is stored.

#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/core/routine.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"
#include "sound/sound.h"
#include "sound/sound_type.h"

class SoundManager;

class SoundSettings : public engine::Asset {
public:
    static void Declare(engine::TypeBuilder<SoundSettings>& type);

    // --- Authored -----------------------------------------------------------------------
    engine::AssetRef<engine::AudioMixer> audioMixer;
    float masterVolume = 1.f;  // 0-1
    float sfxVolume = 1.f;
    float uiVolume = 1.f;
    float musicVolume = 1.f;
    bool mute = false;
    std::vector<Sound> Sounds;

    // The preference key of the player's sound mute.
    static constexpr std::string_view kMuteKey = "mute_sound";

    // Makes a source under the manager for every sound, in list order, applies the stored mute
    // at once, then has the manager apply the volumes after the next physics step (the master
    // volume stays silent while muted).
    void Initialize(SoundManager& manager);
    // Starts, on the manager, a routine that waits for the next physics step and then calls
    // SetVolume with the four authored volumes.
    void UpdateVolume(SoundManager& manager);
    // Sets each parameter whose argument is above 0 to value x 80 - 80 dB; an argument of 0 or
    // less leaves its parameter at whatever level it has.
    void SetVolume(float master, float sfx, float ui, float music);
    // The first group matching "Music", "UI" or (for any other type) "SFX"; the null group (plays
    // straight to the output) when there is no mixer or no such group.
    engine::AudioMixerGroup GetAudioMixerGroup(SoundType type) const;
    // The first sound in list order named exactly `soundName`; null when none is.
    Sound* Find(std::string_view soundName);

    // Makes the source object of `sound` under the manager and sets it up from the sound: clip,
    // volume, pitch, loop, mixer group; plays it when the sound plays on awake.
    void CreateSource(Sound& sound, SoundManager& manager) const;

    // The stored mute, or the authored flag while nothing is stored.
    bool isMute() const;
    // Stores the flag (in the asset and the preference store) and sets the master parameter to
    // -80 dB when muting, else back to masterVolume x 80 - 80 (even when masterVolume is 0).
    void isMute(bool value);

    // --- The list of sounds ---------------------------------------------------------------
    // Indices must lie in [0, Count()).
    int Count() const { return static_cast<int>(Sounds.size()); }
    Sound& Item(int index) { return Sounds.at(static_cast<size_t>(index)); }
    void Item(int index, Sound sound) { Sounds.at(static_cast<size_t>(index)) = std::move(sound); }
    Sound& operator[](int index) { return Item(index); }
    // -1 when no sound equals `sound`.
    int IndexOf(const Sound& sound) const;
    void Insert(int index, Sound sound);
    void RemoveAt(int index);
    void Add(Sound sound) { Sounds.push_back(std::move(sound)); }
    // Removes the first equal sound; false when there is none.
    bool Remove(const Sound& sound);
    bool Contains(const Sound& sound) const { return IndexOf(sound) >= 0; }
    // Copies every sound into `array` from `arrayIndex` on; the span must have room for them.
    void CopyTo(std::span<Sound> array, int arrayIndex) const;
    void Clear() { Sounds.clear(); }
    // Answers true, although the list can be changed.
    bool IsReadOnly() const { return true; }
    std::vector<Sound>::iterator begin() { return Sounds.begin(); }
    std::vector<Sound>::iterator end() { return Sounds.end(); }

private:
    engine::Routine SetVolumeAfterPhysicsStep();
    void setParameter(std::string_view name, float decibels) const;
};
