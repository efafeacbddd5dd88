// One-off sources: where they are made, how the typed forms are routed, and the one-shot's end.
#include "sound/sound_extensions.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "sound_fixture.h"

namespace {

using sound_test::Clip;
using sound_test::SoundTest;

class SoundExtensionsTest : public SoundTest {
protected:
    SoundExtensionsTest() {
        parent = world.CreateGameObject("Parent");
        parent->transform().setPosition({3.f, 1.f, -2.f});
        parent->transform().setLocalScale({2.f, 2.f, 2.f});
    }
    engine::GameObject* parent = nullptr;
};

TEST_F(SoundExtensionsTest, NewSourcesAreBareChildrenAtTheParentsOrigin) {
    engine::AudioSource* source = SoundExtensions::CreateAudioSource("Beep", parent->transform());
    engine::GameObject& object = source->gameObject();
    EXPECT_EQ(object.name(), "Beep");
    EXPECT_EQ(object.transform().parent(), &parent->transform());
    EXPECT_EQ(object.components().size(), 2u) << "its transform and the source";
    EXPECT_EQ(object.transform().localPosition(), glm::vec3(0.f));
    EXPECT_EQ(object.transform().localScale(), glm::vec3(1.f));
    EXPECT_EQ(object.transform().position(), glm::vec3(3.f, 1.f, -2.f));
    EXPECT_FALSE(source->outputAudioMixerGroup);

    Sound sound = sound_test::MakeSound("Named");
    SoundExtensions::CreateAudioSource(sound, parent->transform());
    ASSERT_TRUE(sound.source);
    EXPECT_EQ(sound.source->gameObject().name(), "Named");
    EXPECT_EQ(sound.source->clip, nullptr) << "only the object is made";

    auto clip = Clip(0.5f);
    EXPECT_EQ(SoundExtensions::CreateAudioSource("WithClip", clip, parent->transform())->clip, clip);
}

TEST_F(SoundExtensionsTest, PlayNamesTheSourceAfterTheClipAndStartsIt) {
    engine::AudioSource* source = SoundExtensions::Play(Clip(0.5f, "Chime"), parent->transform());
    EXPECT_EQ(source->gameObject().name(), "Chime");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->outputAudioMixerGroup);
}

TEST_F(SoundExtensionsTest, TypedFormsRouteThroughTheScenesSoundManager) {
    EXPECT_FALSE(SoundExtensions::CreateAudioSource("Loose", parent->transform(), SoundType::UI)
                     ->outputAudioMixerGroup)
        << "no sound manager yet: straight to the output";

    BuildManager();
    engine::AudioSource* ui = SoundExtensions::CreateAudioSource("Ui", parent->transform(), SoundType::UI);
    EXPECT_EQ(ui->outputAudioMixerGroup.path(), "Master/UI");
    engine::AudioSource* music = SoundExtensions::Play(Clip(1.f), SoundType::Music, parent->transform());
    EXPECT_EQ(music->outputAudioMixerGroup.path(), "Master/Music");
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundExtensionsTest, OneShotObjectGoesAfterTheClipsLength) {
    SoundExtensions::PlayOnShot(Clip(2.5f), parent->transform());
    ASSERT_EQ(parent->transform().childCount(), 1);
    engine::Ref<engine::GameObject> shot = &parent->transform().GetChild(0)->gameObject();
    EXPECT_TRUE(shot->GetComponent<engine::AudioSource>()->isPlaying());

    constexpr float kFrame = 1.f / 64.f;  // exact in binary, so 2.5 s is exactly 160 frames
    step(159, kFrame);
    EXPECT_TRUE(shot) << "still there just before 2.5 s";
    step(1, kFrame);
    EXPECT_FALSE(shot);
}

}  // namespace
