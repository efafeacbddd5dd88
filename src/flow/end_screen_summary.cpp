/*
 * Captures the level number on Gameplay, then on LevelComplete or LevelFail writes it with both
 * crowd sizes into the texts of the matching screen. The number lives in playedLevel_ between the
 * two raises, so an end state with no earlier Gameplay shows level 0.
 */
#include "flow/end_screen_summary.h"

#include <string>

#include "core/game_state_payload.h"
#include "match/level_controller.h"
#include "match/player_controller.h"
#include "platform/data/reflect.h"

namespace {

std::string MembersLeft(const engine::Ref<PlayerController>& leader) {
    const PlayerController* p = leader.get();
    return p ? std::to_string(p->AllCollegues.size()) : std::string("0");
}

void Fill(const EndScreenTexts& texts, int level) {
    // Each text is optional: an unset one is skipped and the others are still filled.
    if (engine::Text* t = texts.Level.get()) t->setText("Level " + std::to_string(level));
    // Without a level controller, or without a leader in it, the crowd size is shown as "0".
    const LevelController* match = LevelController::Instance.get();
    if (engine::Text* t = texts.PlayerLeft.get())
        t->setText(match ? MembersLeft(match->PlayerController) : std::string("0"));
    if (engine::Text* t = texts.OpponentLeft.get())
        t->setText(match ? MembersLeft(match->AIController) : std::string("0"));
}

}  // namespace

void EndScreenSummary::OnEventRaisedCallback(const engine::ObjectArray& param) {
    const auto state = GameStateOf(param);
    if (!state) return;
    // If _startLevel holds 4 at this raise, the end screen says "Level 4" even when the variable
    // has moved to 5 by then.
    if (*state == GameState::Gameplay) playedLevel_ = _startLevel.Value();
    if (*state == GameState::LevelComplete) Fill(Complete, playedLevel_);
    if (*state == GameState::LevelFail) Fill(Fail, playedLevel_);
}

void EndScreenTexts::Declare(engine::TypeBuilder<EndScreenTexts>& type) {
    type.name("EndScreenTexts").FIELD(Level).FIELD(PlayerLeft).FIELD(OpponentLeft);
}

void EndScreenSummary::Declare(engine::TypeBuilder<EndScreenSummary>& type) {
    type.name("EndScreenSummary")
        .FIELD(_startLevel)
        .FIELD(Complete)
        .FIELD(Fail)
        .METHOD(OnEventRaisedCallback);
}
