#pragma once
// Holds the player's phase. Every write of the phase is announced on one notification shared by
// the whole class, so a write on any PlayerMovement reaches every listener (the camera rigs); the
// authored starting phase is not announced.

#include "camera/player_state.h"
#include "persistence/multicast_delegate.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"

class PlayerMovement : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<PlayerMovement>& type);

    using StateChange = MulticastDelegate<::PlayerState>;
    // Called with the new phase, synchronously, on every write (also of the same phase).
    static thread_local StateChange OnPlayerStateChange;

    ::PlayerState playerState = ::PlayerState::MainMenu;  // authored starting phase

    ::PlayerState PlayerState() const { return playerState; }
    void PlayerState(::PlayerState value);
};
