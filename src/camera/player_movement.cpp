#include "camera/player_movement.h"

constinit engine::PerWorld<PlayerMovement::StateChange, PlayerMovement> PlayerMovement::OnPlayerStateChange;

void PlayerMovement::PlayerState(::PlayerState value) {
    playerState = value;
    StateChange& change = OnPlayerStateChange.in(world());
    if (!change.empty()) change.Invoke(value);
}
