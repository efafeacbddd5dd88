/*
 * Passes a raise on to the entry's own response, handing over the same payload array unchanged.
 */
#include "core/event_data.h"

#include "core/game_event.h"
#include "platform/data/reflect.h"

void EventData::OnEventRaised(const engine::ObjectArray& obj) {
    response.Invoke(obj);
}

void EventData::Declare(engine::TypeBuilder<EventData>& type) {
    type.name("EventData").FIELD(name).FIELD(gameEvent).FIELD(response);
}
