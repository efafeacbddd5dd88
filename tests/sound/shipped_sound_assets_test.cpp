// The shipped sound settings load with a mixer that meets the sound system's contract, and every
// clip they name synthesises.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "game_types.h"
#include "platform/app/register_engine_types.h"
#include "platform/data/data_layer.h"
#include "sound/sound_manager.h"
#include "sound/sound_settings.h"
#include "support/world_fixture.h"

namespace {

class ShippedSoundAssetsTest : public testing_support::WorldTest {
protected:
    ShippedSoundAssetsTest() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        data = engine::InstallDataLayer(world, std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets");
    }
    ~ShippedSoundAssetsTest() override { data.reset(); }

    std::unique_ptr<engine::DataLayer> data;
};

TEST_F(ShippedSoundAssetsTest, SettingsMixerAndClipsLoad) {
    auto settings = data->assets().Load<SoundSettings>("Sound/SoundSettings");
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->audioMixer, nullptr);
    EXPECT_FALSE(settings->mute);

    float decibels = 0.f;
    for (const char* parameter : {"volume", "sfx", "ui", "music"})
        EXPECT_TRUE(settings->audioMixer->GetFloat(parameter, decibels)) << parameter;
    for (SoundType type : {SoundType::SFX, SoundType::UI, SoundType::Music})
        EXPECT_TRUE(settings->GetAudioMixerGroup(type)) << static_cast<int>(type);

    ASSERT_GT(settings->Count(), 0);
    std::set<std::string> names;
    for (const Sound& sound : *settings) {
        EXPECT_TRUE(names.insert(sound.name).second) << "duplicate name " << sound.name;
        ASSERT_NE(sound.audioClip, nullptr) << sound.name;
        EXPECT_EQ(sound.audioClip->loadError(), "") << sound.name;
        EXPECT_GT(sound.audioClip->length(), 0.f) << sound.name;
    }
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST_F(ShippedSoundAssetsTest, ThePlacedManagerVoicesEverySoundAndPlaysTheMusic) {
    engine::DataErrors errors;
    engine::GameObject* original = data->templates().Get("Sound/SoundManager", errors);
    ASSERT_NE(original, nullptr) << errors.text();
    engine::GameObject* copy = world.Instantiate(*original);
    const auto* manager = copy->GetComponent<SoundManager>();
    ASSERT_NE(manager, nullptr);
    SoundSettings& settings = *manager->Settings;
    EXPECT_EQ(copy->transform().childCount(), settings.Count());
    for (const Sound& sound : settings) {
        ASSERT_TRUE(sound.source) << sound.name;
        EXPECT_EQ(sound.source->isPlaying(), sound.playOnAwake) << sound.name;
        EXPECT_TRUE(sound.source->outputAudioMixerGroup) << sound.name;
    }
    ASSERT_NE(settings.Find("Music"), nullptr);
    EXPECT_TRUE(settings.Find("Music")->source->loop);

    step();
    float decibels = 0.f;
    ASSERT_TRUE(settings.audioMixer->GetFloat("music", decibels));
    EXPECT_FLOAT_EQ(decibels, settings.musicVolume * 80.f - 80.f);
}

}  // namespace
