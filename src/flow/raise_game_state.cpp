/*
 * Tests the channel first, so an unset one builds no payload.
 */
#include "flow/raise_game_state.h"

#include "core/game_state_payload.h"

void RaiseGameState(const engine::AssetRef<GameEvent>& channel, GameState state) {
    if (channel) channel->Raise(MakeGameStatePayload(state));
}
