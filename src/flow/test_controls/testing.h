#pragma once
// Test control `testing`: raises a state on the state event. Only bound to controls, never
// called by code. In namespace test_controls (see gameplay.h).

#include "core/game_event.h"
#include "platform/core/component.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"

namespace test_controls {

class testing : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<test_controls::testing>& type);

    engine::AssetRef<GameEvent> gameEvent;

    void Levelcomplete();  // raises LevelComplete
    void LevelFailed();    // raises LevelFail
    void TapToPlay();      // raises Gameplay
};

}  // namespace test_controls
