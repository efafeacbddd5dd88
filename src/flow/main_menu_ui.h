#pragma once
// Announces the main menu when its object is created, and play when the tap-to-play control is
// pressed.

#include "core/game_event.h"
#include "platform/core/component.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"

class MainMenuUI : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<MainMenuUI>& type);

    engine::AssetRef<GameEvent> _gameStateEvent;

    void Awake() override;
    // Bound to a control: raises Gameplay.
    void OnTapToPlay();
};
