// The sound manager's start-up (a source per sound, routed to its group, volumes one physics step
// later) and its by-name operations.
#include "sound/sound_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/data/preferences.h"
#include "sound_fixture.h"

namespace {

using engine::LogLevel;
using sound_test::MakeSound;
using sound_test::SoundTest;

class SoundManagerTest : public SoundTest {
protected:
    SoundManagerTest() {
        Sound hit = MakeSound("Hit");
        hit.m_volume = 0.4f;
        hit.m_pitch = 1.5f;
        settings->Add(hit);
        Sound click = MakeSound("Click", SoundType::UI);
        click.loop = true;
        settings->Add(click);
        Sound music = MakeSound("Music", SoundType::Music);
        music.playOnAwake = true;
        settings->Add(music);
        settings->Add(MakeSound("Hit", SoundType::UI));  // a second "Hit", after the first
    }

    engine::AudioSource* Source(int index) const { return settings->Sounds[index].source.get(); }
    bool Warned(const std::string& name) const {
        return log.contains("Sound: " + name + " not found!", LogLevel::Warning);
    }
};

TEST_F(SoundManagerTest, StartUpGivesEverySoundASourceUnderTheManagerInListOrder) {
    BuildManager();
    engine::Transform& root = manager->transform();
    ASSERT_EQ(root.childCount(), 4);
    const char* names[] = {"Hit", "Click", "Music", "Hit"};
    const SoundType types[] = {SoundType::SFX, SoundType::UI, SoundType::Music, SoundType::UI};
    for (int i = 0; i < 4; ++i) {
        engine::AudioSource* source = Source(i);
        ASSERT_NE(source, nullptr) << i;
        EXPECT_EQ(&source->transform(), root.GetChild(i));
        EXPECT_EQ(source->gameObject().name(), names[i]);
        EXPECT_EQ(source->clip, settings->Sounds[i].audioClip);
        EXPECT_EQ(source->outputAudioMixerGroup, settings->GetAudioMixerGroup(types[i]));
    }
    EXPECT_FLOAT_EQ(Source(0)->volume, 0.4f);
    EXPECT_FLOAT_EQ(Source(0)->pitch, 1.5f);
    EXPECT_TRUE(Source(1)->loop);
    EXPECT_FALSE(Source(0)->loop);
    EXPECT_TRUE(Source(2)->isPlaying()) << "plays on awake";
    EXPECT_FALSE(Source(0)->isPlaying());
}

TEST_F(SoundManagerTest, VolumesReachTheMixerAfterTheFirstPhysicsStep) {
    settings->masterVolume = 0.5f;
    settings->sfxVolume = 0.f;
    settings->uiVolume = 0.25f;
    settings->musicVolume = 1.f;
    BuildManager();
    EXPECT_FLOAT_EQ(Level("volume"), 0.f) << "the authored level until the step";
    EXPECT_FLOAT_EQ(Level("ui"), -5.f);

    step(1, 0.02f);
    EXPECT_FLOAT_EQ(Level("volume"), -40.f);
    EXPECT_FLOAT_EQ(Level("sfx"), -3.f);
    EXPECT_FLOAT_EQ(Level("ui"), -60.f);
    EXPECT_FLOAT_EQ(Level("music"), 0.f);

    manager->SetMute(true);
    EXPECT_FLOAT_EQ(Level("volume"), -80.f);
    manager->SetMute(false);
    EXPECT_FLOAT_EQ(Level("volume"), -40.f);
    EXPECT_FALSE(settings->isMute());
}

// The mute is the player's setting: it outlives the loaded asset (a scene reload) and the run,
// and silences the sound from the start. The authored flag holds only while nothing is stored.
TEST_F(SoundManagerTest, TheStoredMuteIsAppliedAtStartUpAndOutlivesTheAsset) {
    struct Case {
        const char* name;
        bool authored;
        int stored;  // -1: nothing stored
        bool muted;
    };
    const Case cases[] = {
        {"nothing stored, authored off", false, -1, false},
        {"nothing stored, authored on", true, -1, true},
        {"stored on", false, 1, true},
        {"stored off", true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Clear();
        engine::PlayerPrefs::DeleteAll();
        if (c.stored >= 0) engine::PlayerPrefs::SetInt(SoundSettings::kMuteKey, c.stored);
        restart();
        mixer = sound_test::GameMixer();
        settings = engine::CreateAsset<SoundSettings>();
        settings->audioMixer = mixer;
        settings->masterVolume = 0.5f;
        settings->mute = c.authored;
        BuildManager();
        EXPECT_FLOAT_EQ(Level("volume"), c.muted ? -80.f : 0.f) << "from the first frame";
        step(1, 0.02f);
        EXPECT_FLOAT_EQ(Level("volume"), c.muted ? -80.f : -40.f) << "the volumes keep the mute";
        EXPECT_EQ(settings->isMute(), c.muted);
    }

    // Muted in one run (or scene), muted in the next, on a freshly loaded asset.
    manager->SetMute(true);
    restart();
    world.Clear();
    settings = engine::CreateAsset<SoundSettings>();
    settings->audioMixer = mixer = sound_test::GameMixer();
    BuildManager();
    EXPECT_FLOAT_EQ(Level("volume"), -80.f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SoundSettings::kMuteKey), 1);
}

TEST_F(SoundManagerTest, PlayStopAndUnregisterActOnTheFirstSoundOfTheName) {
    BuildManager();
    manager->Play("Hit");
    EXPECT_TRUE(Source(0)->isPlaying());
    EXPECT_FALSE(Source(3)->isPlaying());

    Source(3)->Play();
    manager->Stop("Hit");
    EXPECT_FALSE(Source(0)->isPlaying());
    EXPECT_TRUE(Source(3)->isPlaying());

    engine::AudioSource* first = Source(0);
    manager->Unregister("Hit");
    ASSERT_EQ(settings->Count(), 3);
    EXPECT_EQ(settings->Find("Hit")->type, SoundType::UI);
    EXPECT_EQ(manager->transform().childCount(), 4) << "the source object stays";
    EXPECT_FALSE(first->isDestroyPending());
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(SoundManagerTest, UnknownNamesWarnOnPlayAndStopOnlyAndChangeNothing) {
    BuildManager();
    manager->Play("Boom");
    manager->Play("hit", {1.f, 2.f, 3.f});
    manager->Stop("Mus");
    manager->Unregister("Nothing");
    EXPECT_TRUE(Warned("Boom"));
    EXPECT_TRUE(Warned("hit"));
    EXPECT_TRUE(Warned("Mus"));
    EXPECT_EQ(log.count(LogLevel::Warning), 3u);
    EXPECT_EQ(settings->Count(), 4);
    EXPECT_FALSE(Source(0)->isPlaying());
    EXPECT_EQ(Source(0)->transform().position(), glm::vec3(0.f));
}

TEST_F(SoundManagerTest, PlayAtAPositionMovesTheSourceObject) {
    BuildManager();
    manager->transform().setPosition({5.f, 0.f, 0.f});
    manager->Play("Click", {1.f, 2.f, 3.f});
    EXPECT_TRUE(Source(1)->isPlaying());
    EXPECT_EQ(Source(1)->transform().position(), glm::vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(Source(1)->transform().parent(), &manager->transform());
}

TEST_F(SoundManagerTest, APlayedSoundWhoseSourceIsGoneDoesNothing) {
    BuildManager();
    world.Destroy(&Source(0)->gameObject());
    step();
    manager->Play("Hit");
    manager->Stop("Hit");
    EXPECT_FALSE(Source(3)->isPlaying());
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(SoundManagerTest, RegisteringASoundMakesItsSourceAndAppendsIt) {
    BuildManager();
    Sound extra = MakeSound("Extra", SoundType::Music);
    extra.playOnAwake = true;
    extra.m_volume = 0.3f;
    manager->Register(extra);
    ASSERT_EQ(settings->Count(), 5);
    engine::AudioSource* source = Source(4);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->gameObject().name(), "Extra");
    EXPECT_EQ(source->transform().parent(), &manager->transform());
    EXPECT_FLOAT_EQ(source->volume, 0.3f);
    EXPECT_EQ(source->outputAudioMixerGroup, settings->GetAudioMixerGroup(SoundType::Music));
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SoundManagerTest, RegisteringAnExistingSourceTakesItsSettingsAndRoutesIt) {
    BuildManager();
    engine::GameObject* speaker = world.CreateGameObject("Speaker");
    auto* source = speaker->AddComponent<engine::AudioSource>();
    source->clip = sound_test::Clip(0.5f);
    source->loop = true;
    source->playOnAwake = false;
    source->volume = 0.2f;
    source->pitch = 2.f;
    manager->Register("Speaker", source, SoundType::UI);

    Sound& sound = settings->Item(4);
    EXPECT_EQ(sound.name, "Speaker");
    EXPECT_EQ(sound.type, SoundType::UI);
    EXPECT_EQ(sound.audioClip, source->clip);
    EXPECT_TRUE(sound.loop);
    EXPECT_FALSE(sound.playOnAwake);
    EXPECT_FLOAT_EQ(sound.m_volume, 1.f);
    EXPECT_FLOAT_EQ(sound.m_pitch, 1.f);
    EXPECT_EQ(sound.source.get(), source);
    EXPECT_EQ(source->outputAudioMixerGroup, manager->SourceOutputAudioMixerGroup(SoundType::UI));
    EXPECT_FLOAT_EQ(source->volume, 0.2f);
    EXPECT_FLOAT_EQ(source->pitch, 2.f);
    EXPECT_EQ(source->transform().parent(), nullptr) << "not moved under the manager";

    manager->Play("Speaker");
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SoundTest, AManagerWithoutSettingsStaysSilent) {
    settings = nullptr;
    BuildManager();
    step();
    manager->Play("Hit");
    manager->SetMute(true);
    manager->Register(MakeSound("Hit"));
    EXPECT_TRUE(log.contains("Sound: Hit not found!", LogLevel::Warning));
    EXPECT_EQ(manager->transform().childCount(), 0);
}

}  // namespace
