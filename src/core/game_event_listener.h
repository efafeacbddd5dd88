#pragma once
// Runs its response whenever its channel is raised, for exactly as long as it is enabled.

#include "platform/core/component.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"
#include "platform/data/payload.h"
#include "platform/data/response_list.h"

class GameEvent;

class GameEventListener : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<GameEventListener>& type);

    engine::AssetRef<GameEvent> Event;                   // Event to register with.
    engine::ResponseList<engine::ObjectArray> Response;  // Response to invoke when Event is raised.

    void OnEnable() override;
    void OnDisable() override;

    void OnEventRaised(const engine::ObjectArray& obj);
};
