#pragma once
// A world with a sound manager built from settings made in code: the game's mixer layout, clips
// of known length, and helpers to read the mixer's levels.

#include <string>
#include <vector>

#include "persistence/temp_data_folder.h"
#include "platform/audio/audio.h"
#include "sound/sound_manager.h"
#include "sound/sound_settings.h"

namespace sound_test {

inline engine::AssetRef<engine::AudioMixer> GameMixer() {
    auto mixer = engine::CreateAsset<engine::AudioMixer>();
    mixer->AddGroup({"Master", "", 0.f, "volume"});
    mixer->AddGroup({"SFX", "Master", -3.f, "sfx"});
    mixer->AddGroup({"UI", "Master", -5.f, "ui"});
    mixer->AddGroup({"Music", "Master", -7.f, "music"});
    return mixer;
}

inline engine::AssetRef<engine::AudioClip> Clip(float seconds, std::string name = "clip") {
    std::vector<float> mono(static_cast<size_t>(seconds * engine::AudioClip::kSampleRate), 0.5f);
    return engine::AudioClip::FromSamples(mono, std::move(name));
}

inline Sound MakeSound(std::string name, SoundType type = SoundType::SFX) {
    Sound sound;
    sound.name = std::move(name);
    sound.type = type;
    sound.audioClip = Clip(1.f, sound.name);
    return sound;
}

// The mute is kept in the preference store: each test has its own data folder.
class SoundTest : public persistence_test::TempDataFolderTest {
protected:
    SoundTest() {
        settings = engine::CreateAsset<SoundSettings>();
        settings->audioMixer = mixer;
    }

    // The manager's start-up runs when the build ends, as in a loaded scene.
    SoundManager* BuildManager() {
        world.BeginBuild();
        manager = world.CreateGameObject("SoundManager")->AddComponent<SoundManager>();
        manager->Settings = settings;
        world.EndBuild();
        return manager;
    }

    float Level(const char* parameter) const {
        float decibels = 0.f;
        EXPECT_TRUE(mixer->GetFloat(parameter, decibels)) << parameter;
        return decibels;
    }

    engine::AssetRef<engine::AudioMixer> mixer = GameMixer();
    engine::AssetRef<SoundSettings> settings;
    SoundManager* manager = nullptr;
};

}  // namespace sound_test
