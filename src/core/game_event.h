#pragma once
// An event channel (Observer): a shared data asset that any holder can raise with a payload.
// Two kinds of receivers register with it: GameEventListener components (while enabled) and the
// EventData entries of GameEventTrigger components (from creation to destruction).
//
// Raise serves every listener component, most recently registered first, then every trigger
// entry, most recently registered first. Each list's count is read once before its walk, so a
// receiver registered during a raise is first served by the next raise, and a receiver that
// unregisters itself during its own response does not disturb the walk.

#include <vector>

#include "platform/core/object.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"
#include "platform/data/payload.h"

class EventData;
class GameEventListener;

class GameEvent : public engine::Asset {
public:
    static void Declare(engine::TypeBuilder<GameEvent>& type);

    // Receivers in registration order; references only, each at most once. Filled at run time,
    // never authored or saved.
    std::vector<engine::Ref<GameEventListener>> eventListeners;
    // Entries are owned by their trigger, which unregisters them before they go away.
    std::vector<EventData*> eventTriggers;

    // Delivers `obj` (passed on as is, never copied) to every receiver; returns when all ran.
    void Raise(const engine::ObjectArray& obj);

    // Adding a receiver that is already registered, or removing one that is not, does nothing.
    void RegisterListener(GameEventListener* listener);
    void UnregisterListener(GameEventListener* listener);
    void RegisterListener(EventData* listener);
    void UnregisterListener(EventData* listener);
};
