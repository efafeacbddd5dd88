#include "flow/vfxm_level_complete.h"

#include "core/game_state_payload.h"

void VFXMLevelComplete::OnEventRaisedCallback(const engine::ObjectArray& param) {
    if (GameStateOf(param) != GameState::LevelComplete) return;
    if (_levelComplete.Confetti) _levelComplete.Confetti->Play();
}
