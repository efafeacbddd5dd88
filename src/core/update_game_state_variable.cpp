/*
 * Stores the state carried by a raise through _gameState, whose UseConstant flag decides whether
 * the shared variable or the component's own constant receives it.
 */
#include "core/update_game_state_variable.h"

#include "core/game_state_payload.h"
#include "platform/data/reflect.h"

void UpdateGameStateVariable::OnEventRaisedCallback(const engine::ObjectArray& param) {
    // A payload without a state leaves the last stored value in place.
    if (const auto state = GameStateOf(param)) _gameState.Value(*state);
}

void UpdateGameStateVariable::Declare(engine::TypeBuilder<UpdateGameStateVariable>& type) {
    type.name("UpdateGameStateVariable").FIELD(_gameState).METHOD(OnEventRaisedCallback);
}
