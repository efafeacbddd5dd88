// The shipped scene's sounds as the data binds them: the music loops from the start, the tap to
// play and the settings screen's buttons click, and the end of a level plays its cue at once.
#include <string>

#include "e2e/engine_run.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/rect_transform.h"
#include "sound/sound_manager.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets";

class SceneSoundsTest : public e2e::EngineRun {
protected:
    SceneSoundsTest() : EngineRun(kAssets) {}

    // The source the scene's sound manager made for the sound of that name.
    engine::AudioSource* Source(const std::string& name) {
        engine::GameObject* managerObject = Find("SoundManager");
        if (managerObject == nullptr) return nullptr;
        auto* manager = managerObject->GetComponent<SoundManager>();
        if (manager == nullptr || !manager->Settings) return nullptr;
        Sound* sound = manager->Settings->Find(name);
        return sound != nullptr ? sound->source.get() : nullptr;
    }
};

TEST_F(SceneSoundsTest, MusicLoopsAndTapToPlayClicks) {
    Load();
    ASSERT_FALSE(HasFatalFailure());
    engine::AudioSource* music = Source("Music");
    engine::AudioSource* click = Source("ButtonClick");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(click, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop);
    EXPECT_FALSE(click->isPlaying());

    TapToPlay();
    ASSERT_TRUE(level->IsGamePlaying);
    EXPECT_TRUE(click->isPlaying());
}

TEST_F(SceneSoundsTest, TheSettingsButtonClicksThroughTheSharedSettings) {
    Load();
    ASSERT_FALSE(HasFatalFailure());
    engine::AudioSource* click = Source("ButtonClick");
    ASSERT_NE(click, nullptr);
    const engine::GameObject* gear = Find("GearButton");
    ASSERT_NE(gear, nullptr);
    systems->script.tap(gear->GetComponent<engine::RectTransform>()->screenRect().center()).nextFrame();
    step(2);
    EXPECT_TRUE(Shown("Screen"));
    EXPECT_TRUE(click->isPlaying());
}

TEST_F(SceneSoundsTest, TheEndOfALevelPlaysItsCueWithoutTheScreensDelay) {
    Load();
    ASSERT_FALSE(HasFatalFailure());
    engine::AudioSource* win = Source("Win");
    engine::AudioSource* lose = Source("Lose");
    ASSERT_NE(win, nullptr);
    ASSERT_NE(lose, nullptr);

    TapToPlay();
    level->GameComplete();
    step(3);
    EXPECT_TRUE(win->isPlaying());
    EXPECT_FALSE(lose->isPlaying());
    EXPECT_FALSE(Shown("LevelCompletePanel")) << "the screen still waits for its delay";
}

}  // namespace
