#include "flow/um_gameplay.h"

#include <string>

#include "core/game_state_payload.h"
#include "platform/data/reflect.h"

void UMGameplay::OnEventRaisedCallback(const engine::ObjectArray& param) {
    const auto state = GameStateOf(param);
    if (!state) return;
    if (*state == GameState::Gameplay) {
        if (_gameplay.levelNumber)
            _gameplay.levelNumber->setText(_gameplay.LevelText + std::to_string(_startLevel.Value()));
        if (_gameplay.Panel) _gameplay.Panel->SetActive(true);
    } else if (_gameplay.Panel) {
        _gameplay.Panel->SetActive(false);
    }
}

void UMGameplay::Declare(engine::TypeBuilder<UMGameplay>& type) {
    type.name("UMGameplay").FIELD(_startLevel).FIELD(_gameplay).METHOD(OnEventRaisedCallback);
}
