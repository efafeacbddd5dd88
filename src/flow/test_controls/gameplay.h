#pragma once
// Test control `gameplay`: ends the level by raising a state on the state event. Only bound to
// controls, never called by code.

#include "core/game_event.h"
#include "platform/core/component.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"

// The test controls live in a namespace because GoogleTest owns the global name `testing`; data
// names them by their registered names, "gameplay" and "testing".
namespace test_controls {

class gameplay : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<test_controls::gameplay>& type);

    engine::AssetRef<GameEvent> _gameStateEvent;

    void LevelComplete();  // raises LevelComplete
    void LevelFail();      // raises LevelFail
};

}  // namespace test_controls
