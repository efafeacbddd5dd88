#pragma once
// Copies every raised state into a game-state variable, which so holds the latest phase.

#include "core/game_state.h"
#include "core/generic_reference.h"
#include "core/i_generic_callback.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"

class UpdateGameStateVariable : public engine::Script, public IGenericCallback {
public:
    static void Declare(engine::TypeBuilder<UpdateGameStateVariable>& type);

    GenericReference<GameState> _gameState;

    void OnEventRaisedCallback(const engine::ObjectArray& param) override;
};
