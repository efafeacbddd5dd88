/*
 * Boxes a state into a payload array and reads it back out.
 */
#include "core/game_state_payload.h"

engine::ObjectArray MakeGameStatePayload(GameState state) {
    return engine::ObjectArray{std::any(state)};
}

std::optional<GameState> GameStateOf(const engine::ObjectArray& param) {
    if (param.empty()) return std::nullopt;
    // The pointer form of any_cast yields null on another type instead of throwing.
    if (const auto* state = std::any_cast<GameState>(&param[0])) return *state;
    return std::nullopt;
}
