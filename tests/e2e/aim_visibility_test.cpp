// The shipped game scene after the tap on the play button: that tap is a press on the interface,
// so no arc dot and no target marker shows until the first press on the play area.
#include <vector>

#include "e2e/engine_run.h"
#include "throwing/trajectory_dot.h"
#include "throwing/trajectory_dot_pool.h"

namespace {

class AimVisibilityTest : public e2e::EngineRun {
protected:
    AimVisibilityTest() : EngineRun(std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets") {}

    int ShownDots() const {
        std::vector<Points*> dots;
        Find("ArcDots")->GetComponentsInChildren<Points>(dots, true);
        int shown = 0;
        for (const Points* dot : dots) shown += dot->gameObject().activeInHierarchy() ? 1 : 0;
        return shown;
    }
};

TEST_F(AimVisibilityTest, NoArcOrMarkerShowsBeforeTheFirstPressOnThePlayArea) {
    Load();
    ASSERT_FALSE(HasFatalFailure());
    TapToPlay();
    ASSERT_TRUE(level->IsGamePlaying);
    // Well past the moment throwing opens (0.4 s after the tap), the pointer resting where it
    // tapped the play button.
    for (int frame = 0; frame < 100; ++frame) {
        step();
        ASSERT_EQ(ShownDots(), 0) << "frame " << frame;
        ASSERT_FALSE(Shown("AimTarget")) << "frame " << frame;
        ASSERT_FALSE(Shown("HitMarker")) << "frame " << frame;
    }
    ASSERT_TRUE(GameManager::Instance().CanThrowBall);

    systems->script.press({kWidth / 2.f, kHeight * 0.3f}).nextFrame();
    step(2);
    EXPECT_GT(ShownDots(), 0) << "the first press on the play area draws the arc";
    EXPECT_TRUE(Shown("AimTarget") || Shown("HitMarker"));
}

}  // namespace
