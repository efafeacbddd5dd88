#include "sound/sound_manager.h"

#include <string>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/data/reflect.h"

void SoundManager::Awake() {
    if (Settings) Settings->Initialize(*this);
}

void SoundManager::Register(Sound sound) {
    if (!Settings) return;
    Settings->CreateSource(sound, *this);
    Settings->Sounds.push_back(std::move(sound));
}

void SoundManager::Register(std::string soundName, engine::AudioSource* source, SoundType type) {
    if (!Settings) return;
    Sound sound;
    sound.name = std::move(soundName);
    sound.type = type;
    sound.source = source;
    if (source != nullptr) {
        sound.audioClip = source->clip;
        sound.playOnAwake = source->playOnAwake;
        sound.loop = source->loop;
        source->outputAudioMixerGroup = Settings->GetAudioMixerGroup(type);
    }
    Settings->Sounds.push_back(std::move(sound));
}

void SoundManager::Unregister(const std::string& soundName) {
    if (!Settings) return;
    if (Sound* sound = Settings->Find(soundName)) Settings->Remove(*sound);
}

engine::AudioSource* SoundManager::findSource(std::string_view nameOfSound) {
    Sound* sound = Settings ? Settings->Find(nameOfSound) : nullptr;
    if (sound == nullptr) {
        engine::Log::Warning("Sound: " + std::string(nameOfSound) + " not found!");
        return nullptr;
    }
    return sound->source.get();  // null once its source object is gone
}

void SoundManager::Play(const std::string& nameOfSound) {
    if (engine::AudioSource* source = findSource(nameOfSound)) source->Play();
}

void SoundManager::Play(const std::string& nameOfSound, glm::vec3 position) {
    if (engine::AudioSource* source = findSource(nameOfSound)) {
        source->Play();
        source->transform().setPosition(position);
    }
}

void SoundManager::Stop(const std::string& nameOfSound) {
    engine::AudioSource* source = findSource(nameOfSound);
    if (source != nullptr && source->isPlaying()) source->Stop();
}

void SoundManager::SetMute(bool value) {
    if (Settings) Settings->isMute(value);
}

engine::AudioMixerGroup SoundManager::SourceOutputAudioMixerGroup(SoundType type) const {
    return Settings ? Settings->GetAudioMixerGroup(type) : engine::AudioMixerGroup{};
}

void SoundManager::Declare(engine::TypeBuilder<SoundManager>& type) {
    type.name("SoundManager")
        .FIELD(Settings)
        .METHOD_TAKING(Play, const std::string&)
        .METHOD_TAKING(Stop, const std::string&)
        .METHOD(Unregister)
        .METHOD(SetMute);
}
