#include "core/game_event_trigger.h"

#include "core/game_event.h"

// Entries without a channel are skipped.
void GameEventTrigger::Awake() {
    for (EventData& entry : events)
        if (entry.gameEvent) entry.gameEvent->RegisterListener(&entry);
}

void GameEventTrigger::OnDestroy() {
    for (EventData& entry : events)
        if (entry.gameEvent) entry.gameEvent->UnregisterListener(&entry);
}
