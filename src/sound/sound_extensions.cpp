#include "sound/sound_extensions.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "sound/sound_manager.h"

namespace {

engine::AudioMixerGroup GroupOfSceneManager(const engine::World& world, SoundType type) {
    const SoundManager* manager = world.FindObjectOfType<SoundManager>();
    return manager != nullptr ? manager->SourceOutputAudioMixerGroup(type) : engine::AudioMixerGroup{};
}

std::string ClipName(const engine::AssetRef<engine::AudioClip>& clip) {
    return clip ? clip->name() : std::string();
}

}  // namespace

void SoundExtensions::CreateAudioSource(Sound& sound, engine::Transform& parent) {
    sound.source = CreateAudioSource(sound.name, parent);
}

engine::AudioSource* SoundExtensions::CreateAudioSource(const std::string& name, engine::Transform& parent) {
    engine::GameObject* object = parent.gameObject().world().CreateGameObject(name, &parent);
    return object->AddComponent<engine::AudioSource>();
}

engine::AudioSource* SoundExtensions::CreateAudioSource(const std::string& name, engine::Transform& parent,
                                                        SoundType type) {
    engine::AudioSource* source = CreateAudioSource(name, parent);
    source->outputAudioMixerGroup = GroupOfSceneManager(parent.gameObject().world(), type);
    return source;
}

engine::AudioSource* SoundExtensions::CreateAudioSource(const std::string& name,
                                                        const engine::AssetRef<engine::AudioClip>& clip,
                                                        engine::Transform& parent) {
    engine::AudioSource* source = CreateAudioSource(name, parent);
    source->clip = clip;
    return source;
}

engine::AudioSource* SoundExtensions::Play(const engine::AssetRef<engine::AudioClip>& clip,
                                           engine::Transform& position) {
    engine::AudioSource* source = CreateAudioSource(ClipName(clip), clip, position);
    source->Play();
    return source;
}

engine::AudioSource* SoundExtensions::Play(const engine::AssetRef<engine::AudioClip>& clip, SoundType type,
                                           engine::Transform& position) {
    engine::AudioSource* source = CreateAudioSource(ClipName(clip), clip, position);
    source->outputAudioMixerGroup = GroupOfSceneManager(position.gameObject().world(), type);
    source->Play();
    return source;
}

void SoundExtensions::PlayOnShot(const engine::AssetRef<engine::AudioClip>& clip,
                                 engine::Transform& position) {
    engine::AudioSource* source = Play(clip, position);
    engine::Destroy(&source->gameObject(), clip ? clip->length() : 0.f);
}
