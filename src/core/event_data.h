#pragma once
// One entry of a GameEventTrigger: a channel and the response it runs when that channel is raised.
// The trigger owns its entries; the channel only points at them while they are registered.

#include <string>

#include "core/event_callback.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"
#include "platform/data/payload.h"

class GameEvent;

class EventData {
public:
    static void Declare(engine::TypeBuilder<EventData>& type);

    std::string name;  // Label for designers; no effect.
    engine::AssetRef<GameEvent> gameEvent;
    EventCallback response;

    void OnEventRaised(const engine::ObjectArray& obj);
};
