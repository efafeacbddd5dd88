/*
 * Ties each entry to its channel at creation and unties it at destruction, so the channel keeps no
 * pointer to a dead entry.
 */
#include "core/game_event_trigger.h"

#include "core/game_event.h"
#include "platform/data/reflect.h"

// Entries without a channel are skipped.
void GameEventTrigger::Awake() {
    // Iterates by reference because the channel stores the element's address; a loop copy would
    // leave it dangling.
    for (EventData& entry : events)
        if (entry.gameEvent) entry.gameEvent->RegisterListener(&entry);
}

void GameEventTrigger::OnDestroy() {
    for (EventData& entry : events)
        if (entry.gameEvent) entry.gameEvent->UnregisterListener(&entry);
}

void GameEventTrigger::Declare(engine::TypeBuilder<GameEventTrigger>& type) {
    type.name("GameEventTrigger").FIELD(events);
}
