#include "camera/player_movement.h"

#include "platform/data/reflect.h"

thread_local PlayerMovement::StateChange PlayerMovement::OnPlayerStateChange;

void PlayerMovement::PlayerState(::PlayerState value) {
    playerState = value;
    if (!OnPlayerStateChange.empty()) OnPlayerStateChange.Invoke(value);
}

void PlayerMovement::Declare(engine::TypeBuilder<PlayerMovement>& type) {
    type.name("PlayerMovement").FIELD(playerState).METHOD_TAKING(PlayerState, ::PlayerState);
}
