// The camera at the end of a shipped level, for every value the settings screen's camera panel
// allows: each slider alone at its minimum and at its maximum, then all at their minimum and all
// at their maximum. From the level's end on, the circling camera keeps the player's crowd in view
// (its centre projects inside the screen, seen from above the ground) and stays upright (its up
// vector points up).
#include <array>
#include <string>

#include "camera/simple_follow.h"
#include "e2e/engine_run.h"
#include "flow/match_autoplay.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "settings_ui/camera_setting.h"

namespace {

constexpr int kSliders = 5;  // Pos X, Pos Y, Pos Z, Rot X, Rot Y
constexpr int kAllAtMinimum = 2 * kSliders;
constexpr int kAllAtMaximum = kAllAtMinimum + 1;

class EndCameraTest : public e2e::EngineRun, public ::testing::WithParamInterface<int> {
protected:
    EndCameraTest() : EngineRun(std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets") {}

    // The player's crowd's centre, or its leader once the crowd is gone.
    glm::vec3 CrowdCentre() const {
        glm::vec3 sum{0.f};
        int count = 0;
        for (const auto& member : player->AllCollegues) {
            if (const engine::GameObject* m = member.get()) {
                sum += m->transform().position();
                ++count;
            }
        }
        return count > 0 ? sum / static_cast<float>(count) : player->transform().position();
    }

    // Where the crowd's centre lands in clip space of the main camera, and whether it is on
    // the screen.
    static bool OnScreen(const engine::Camera& camera, glm::vec3 point, glm::vec4& clip) {
        clip = camera.projectionMatrix(static_cast<float>(kWidth) / kHeight) * camera.viewMatrix() *
               glm::vec4(point, 1.f);
        return clip.w > 0.f && std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w;
    }

    static std::string Describe(int c, const std::array<float, kSliders>& values) {
        static const char* const names[kSliders] = {"Pos X", "Pos Y", "Pos Z", "Rot X", "Rot Y"};
        std::string text = c == kAllAtMinimum   ? "all at their minimum:"
                           : c == kAllAtMaximum ? "all at their maximum:"
                                                : std::string(names[c / 2]) +
                                                      (c % 2 == 0 ? " at its minimum:" : " at its maximum:");
        for (int i = 0; i < kSliders; ++i)
            text += " " + std::string(names[i]) + " " + std::to_string(values[i]);
        return text;
    }
};

TEST_P(EndCameraTest, TheCirclingCameraKeepsTheCrowdInViewAndUpright) {
    Load();
    ASSERT_FALSE(HasFatalFailure());
    CameraSetting* panel = Find("CameraPanel")->GetComponent<CameraSetting>();
    ASSERT_NE(panel, nullptr);
    const std::array<const CameraSlider*, kSliders> sliders = {
        &panel->PositionX, &panel->PositionY, &panel->PositionZ, &panel->RotationX, &panel->RotationY};
    std::array<float, kSliders> values = {panel->defaultOffset.x, panel->defaultOffset.y,
                                          panel->defaultOffset.z, panel->defaultRotation.x,
                                          panel->defaultRotation.y};
    const int c = GetParam();
    for (int i = 0; i < kSliders; ++i) {
        const glm::vec2 range = sliders[static_cast<size_t>(i)]->range;
        if (c == kAllAtMinimum || c == 2 * i) values[static_cast<size_t>(i)] = range.x;
        if (c == kAllAtMaximum || c == 2 * i + 1) values[static_cast<size_t>(i)] = range.y;
    }
    SCOPED_TRACE(Describe(c, values));
    panel->CameraUpdateMy({values[0], values[1], values[2]}, {values[3], values[4], 0.f});
    const auto running = data->assets().Load<SimpleFollow>("Camera/SimpleFollow");
    ASSERT_EQ(running->PosOffset(), glm::vec3(values[0], values[1], values[2]))
        << "the panel edits the camera";
    ASSERT_EQ(running->LookOffset(), glm::vec3(values[3], values[4], 0.f));

    // The bot plays the level as a player would (through its tutorial too) up to its end.
    MatchAutoplay bot;
    uint64_t botFrame = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            bot.beforeFrame(botFrame++, systems->script);
            return level->IsGameEnd;
        },
        90.f));
    // From the level's end until well after the end screen has shown.
    for (int frame = 0; frame < 400; ++frame) {
        step();
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        glm::vec4 clip;
        ASSERT_TRUE(OnScreen(*camera, CrowdCentre(), clip))
            << "frame " << frame << ": the crowd's centre at clip (" << clip.x / clip.w << ", "
            << clip.y / clip.w << "), w " << clip.w;
        ASSERT_GT(camera->transform().up().y, 0.f) << "frame " << frame << ": the camera is upside down";
        // Seen from below, the ground would hide the crowd.
        ASSERT_GT(camera->transform().position().y, 0.f)
            << "frame " << frame << ": the camera is under the ground";
    }
}

INSTANTIATE_TEST_SUITE_P(CameraPanel, EndCameraTest, ::testing::Range(0, kAllAtMaximum + 1));

}  // namespace
