#include "flow/vfxm_level_complete.h"

#include "core/game_state_payload.h"
#include "platform/data/reflect.h"

void VFXMLevelComplete::OnEventRaisedCallback(const engine::ObjectArray& param) {
    if (GameStateOf(param) != GameState::LevelComplete) return;
    if (_levelComplete.Confetti) _levelComplete.Confetti->Play();
}

void VFXMLevelComplete::Declare(engine::TypeBuilder<VFXMLevelComplete>& type) {
    type.name("VFXMLevelComplete").FIELD(_levelComplete).METHOD(OnEventRaisedCallback);
}
