#pragma once
// A list of channel/response entries that receive raises from the component's creation to its
// destruction, also while the component or its object is disabled.

#include <vector>

#include "core/event_data.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"

class GameEventTrigger : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<GameEventTrigger>& type);

    std::vector<EventData> events;  // Registered by address: not resized while live.

    void Awake() override;
    void OnDestroy() override;
};
