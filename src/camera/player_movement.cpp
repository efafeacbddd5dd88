#include "camera/player_movement.h"

#include "platform/data/reflect.h"

constinit engine::PerWorld<PlayerMovement::StateChange, PlayerMovement> PlayerMovement::OnPlayerStateChange;

void PlayerMovement::PlayerState(::PlayerState value) {
    playerState = value;
    StateChange& change = OnPlayerStateChange.in(world());
    if (!change.empty()) change.Invoke(value);
}

void PlayerMovement::Declare(engine::TypeBuilder<PlayerMovement>& type) {
    type.name("PlayerMovement").FIELD(playerState).METHOD_TAKING(PlayerState, ::PlayerState);
}
