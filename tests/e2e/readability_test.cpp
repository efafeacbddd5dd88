// What the player reads and sees on the shipped levels, played by the autoplay bot: the crowds'
// count badges never lie over a gate sign that is showing or over the interface, and when the
// crowds first meet behind the finish line the camera frames them across at least a third of the
// screen's width.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "e2e/engine_run.h"
#include "e2e/shipped_levels.h"
#include "flow/match_autoplay.h"
#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_registry.h"
#include "platform/render/renderer.h"
#include "platform/render/text_label.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets";

bool Overlap(const glm::vec4& a, const glm::vec4& b) {
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

std::string Describe(const glm::vec4& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ")-(" + std::to_string(r.z) + ", " +
           std::to_string(r.w) + ")";
}

class ReadabilityTest : public e2e::EngineRun, public ::testing::WithParamInterface<int> {
protected:
    ReadabilityTest() : EngineRun(kAssets) {}

    void SetUp() override {
        SaveLoad::Save<int>(SaveKeys::_level.Key, GetParam());
        SaveLoad::SaveProgress();
        restart();
        Load();
    }

    // Plays the level with the bot, calling `check` every frame; false when it never ended.
    bool Play(const std::function<void(uint64_t)>& check) {
        uint64_t frame = 0;
        return RunUntil(
            [&] {
                bot.beforeFrame(frame, systems->script);
                check(frame++);
                return bot.finished();
            },
            150.f);
    }

    MatchAutoplay bot;
};

TEST_P(ReadabilityTest, BadgesOverlapNoShowingSignAndNoInterface) {
    int sampled = 0, badgesSeen = 0;
    ASSERT_TRUE(Play([&](uint64_t frame) {
        if (frame % 5 != 0) return;
        ++sampled;
        const engine::DrawList& list = systems->renderer->drawList();
        const std::vector<glm::vec4>& interface = engine::RenderRegistry::get().interfaceRects;
        for (const engine::LabelOnScreen& badge : list.labelsOnScreen) {
            if (!badge.badge || badge.opacity <= 0.f) continue;
            ++badgesSeen;
            for (const engine::LabelOnScreen& sign : list.labelsOnScreen)
                if (!sign.badge && sign.opacity >= 0.5f) {
                    EXPECT_FALSE(Overlap(badge.rect, sign.rect))
                        << "frame " << frame << ": badge " << Describe(badge.rect) << " over the sign \""
                        << sign.label->text() << "\" " << Describe(sign.rect) << " at opacity "
                        << sign.opacity;
                }
            for (const glm::vec4& ui : interface)
                EXPECT_FALSE(Overlap(badge.rect, ui))
                    << "frame " << frame << ": badge " << Describe(badge.rect) << " over the interface "
                    << Describe(ui);
        }
    })) << "the match did not end";
    EXPECT_GT(sampled, 100);
    EXPECT_GT(badgesSeen, 2 * sampled / 2) << "both badges show through most of the match";
}

TEST_P(ReadabilityTest, TheCameraFramesTheFightWhenTheCrowdsFirstMeet) {
    float span = -1.f;
    bool inside = false;
    ASSERT_TRUE(Play([&](uint64_t) {
        if (span >= 0.f || !level->IsReachedToEnd) return;
        // The crowds meet when two members of opposite sides first touch (their contact spheres
        // are half a unit across).
        float nearest = std::numeric_limits<float>::max();
        for (const auto& a : player->AllCollegues)
            for (const auto& b : opponent->AllCollegues)
                if (a && b)
                    nearest = std::min(nearest,
                                       glm::distance(a->transform().position(), b->transform().position()));
        if (nearest > 0.6f) return;
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const glm::mat4 viewProjection =
            camera->projectionMatrix(static_cast<float>(kWidth) / kHeight) * camera->viewMatrix();
        float left = 1.f, right = -1.f;
        for (const PlayerController* crowd : {player, opponent})
            for (const auto& member : crowd->AllCollegues) {
                if (!member) continue;
                const glm::vec4 clip = viewProjection * glm::vec4(member->transform().position(), 1.f);
                if (clip.w <= 0.f) continue;
                left = std::min(left, clip.x / clip.w);
                right = std::max(right, clip.x / clip.w);
            }
        inside = left >= -1.f && right <= 1.f;
        span = (std::clamp(right, -1.f, 1.f) - std::clamp(left, -1.f, 1.f)) / 2.f;
    })) << "the match did not end";
    ASSERT_GE(span, 0.f) << "the crowds never met";
    EXPECT_GE(span, 1.f / 3.f) << "the crowds span this share of the screen's width";
    EXPECT_TRUE(inside) << "both crowds are wholly on the screen";
}

INSTANTIATE_TEST_SUITE_P(Levels, ReadabilityTest, ::testing::Range(1, e2e::ShippedLevelCount() + 1));

}  // namespace
