#include "sound/sound_settings.h"

#include <algorithm>
#include <stdexcept>

#include "platform/audio/decibels.h"
#include "platform/data/preferences.h"
#include "platform/data/reflect.h"
#include "sound/sound_extensions.h"
#include "sound/sound_manager.h"

namespace {

// A 0-1 volume as the mixer's level: 1 is 0 dB (full), 0 is -80 dB (silent).
float VolumeToDecibels(float volume) {
    return volume * 80.f - 80.f;
}

// Throws, as the list contract asks, unless 0 <= index < end.
void CheckIndex(int index, size_t end) {
    if (index < 0 || static_cast<size_t>(index) >= end) throw std::out_of_range("sound list index");
}

}  // namespace

void SoundSettings::Initialize(SoundManager& manager) {
    for (Sound& sound : Sounds) CreateSource(sound, manager);
    mute = isMute();
    if (mute) setParameter("volume", engine::kSilentDecibels);
    UpdateVolume(manager);
}

void SoundSettings::CreateSource(Sound& sound, SoundManager& manager) const {
    SoundExtensions::CreateAudioSource(sound, manager.transform());
    engine::AudioSource* source = sound.source.get();
    source->clip = sound.audioClip;
    source->volume = sound.m_volume;
    source->pitch = sound.m_pitch;
    source->loop = sound.loop;
    // Mirrors the sound, so re-enabling the manager's object does not start every sound at once.
    source->playOnAwake = sound.playOnAwake;
    source->outputAudioMixerGroup = GetAudioMixerGroup(sound.type);
    if (sound.playOnAwake) source->Play();
}

void SoundSettings::UpdateVolume(SoundManager& manager) {
    manager.StartCoroutine(SetVolumeAfterPhysicsStep());
}

// Runs as a routine of the manager, which holds this asset in its Settings while it lives.
engine::Routine SoundSettings::SetVolumeAfterPhysicsStep() {
    co_await engine::WaitForFixedUpdate{};
    SetVolume(masterVolume, sfxVolume, uiVolume, musicVolume);
    if (isMute()) setParameter("volume", engine::kSilentDecibels);
}

void SoundSettings::SetVolume(float master, float sfx, float ui, float music) {
    if (master > 0.f) setParameter("volume", VolumeToDecibels(master));
    if (sfx > 0.f) setParameter("sfx", VolumeToDecibels(sfx));
    if (ui > 0.f) setParameter("ui", VolumeToDecibels(ui));
    if (music > 0.f) setParameter("music", VolumeToDecibels(music));
}

bool SoundSettings::isMute() const {
    if (!engine::PlayerPrefs::HasKey(kMuteKey)) return mute;
    return engine::PlayerPrefs::GetInt(kMuteKey, 0) == 1;
}

void SoundSettings::isMute(bool value) {
    mute = value;
    engine::PlayerPrefs::SetInt(kMuteKey, value ? 1 : 0);
    setParameter("volume", value ? engine::kSilentDecibels : VolumeToDecibels(masterVolume));
}

void SoundSettings::setParameter(std::string_view name, float decibels) const {
    if (audioMixer) audioMixer->SetFloat(name, decibels);
}

engine::AudioMixerGroup SoundSettings::GetAudioMixerGroup(SoundType type) const {
    if (!audioMixer) return {};
    std::string_view subPath = "SFX";
    if (type == SoundType::Music)
        subPath = "Music";
    else if (type == SoundType::UI)
        subPath = "UI";
    std::vector<engine::AudioMixerGroup> groups = audioMixer->FindMatchingGroups(subPath);
    return groups.empty() ? engine::AudioMixerGroup{} : groups.front();
}

Sound* SoundSettings::Find(std::string_view soundName) {
    for (Sound& sound : Sounds)
        if (sound.name == soundName) return &sound;
    return nullptr;
}

int SoundSettings::IndexOf(const Sound& sound) const {
    auto it = std::find(Sounds.begin(), Sounds.end(), sound);
    return it == Sounds.end() ? -1 : static_cast<int>(it - Sounds.begin());
}

void SoundSettings::Insert(int index, Sound sound) {
    CheckIndex(index, Sounds.size() + 1);
    Sounds.insert(Sounds.begin() + index, std::move(sound));
}

void SoundSettings::RemoveAt(int index) {
    CheckIndex(index, Sounds.size());
    Sounds.erase(Sounds.begin() + index);
}

bool SoundSettings::Remove(const Sound& sound) {
    int index = IndexOf(sound);
    if (index < 0) return false;
    Sounds.erase(Sounds.begin() + index);
    return true;
}

void SoundSettings::CopyTo(std::span<Sound> array, int arrayIndex) const {
    if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) + Sounds.size() > array.size())
        throw std::out_of_range("sound list copy");
    std::copy(Sounds.begin(), Sounds.end(), array.begin() + arrayIndex);
}

void SoundSettings::Declare(engine::TypeBuilder<SoundSettings>& type) {
    type.name("SoundSettings")
        .menu({"Vornex/Sound System/Sound Settings", "New Sound Settings", 0})
        .FIELD(audioMixer)
        .FIELD(masterVolume)
        .range(0, 1)
        .FIELD(sfxVolume)
        .range(0, 1)
        .FIELD(uiVolume)
        .range(0, 1)
        .FIELD(musicVolume)
        .range(0, 1)
        .FIELD(mute)
        .FIELD(Sounds);
}
