#include "camera/player_movement.h"

thread_local PlayerMovement::StateChange PlayerMovement::OnPlayerStateChange;

void PlayerMovement::PlayerState(::PlayerState value) {
    playerState = value;
    if (!OnPlayerStateChange.empty()) OnPlayerStateChange.Invoke(value);
}
