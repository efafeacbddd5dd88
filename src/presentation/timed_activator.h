#pragma once
// Authored list of delayed actions on scene objects: activate, deactivate, destroy, call an
// operation by name, or reload the level. Every entry starts when the component first runs, so
// each delay counts from that moment, not from the previous entry.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/declare.h"

class TimedActivator : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<TimedActivator>& type);

    DECLARED_NESTED_ENUM(TimedActivator, Action, Activate = 0, Deactivate = 1, Destroy = 2, ReloadLevel = 3,
                         Call = 4);

    struct Entry {
        engine::Ref<engine::GameObject> target;
        std::string functionName;  // for Call
        Action action = Action::Activate;
        float delay = 0.f;  // (s)
        static void Declare(engine::TypeBuilder<TimedActivator::Entry>& type);
    };

    struct Entries {
        std::vector<Entry> entries;
        static void Declare(engine::TypeBuilder<TimedActivator::Entries>& type);
    };

    Entries entries;

    // Entries added after Start are never processed.
    void AddEntry(Entry entry);

    void Start() override;
};
