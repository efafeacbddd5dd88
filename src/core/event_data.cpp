#include "core/event_data.h"

void EventData::OnEventRaised(const engine::ObjectArray& obj) {
    response.Invoke(obj);
}
