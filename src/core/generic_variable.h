#pragma once
// A shared value asset: every holder of the asset sees the same value. From each enabling until
// the first write, reads yield `_defaultValue`; after a write they yield the last value written.

#include <string>

#include "platform/data/asset.h"
#include "platform/data/declare.h"

template <class T>
class GenericVariable : public engine::Asset {
public:
    std::string DeveloperDescription;  // Note for designers; no effect.
    T _defaultValue{};
    T _originalValue{};     // The current value.
    bool isDefault = true;  // Not saved: reads yield the default while set.

    // Declared for each held type in core/variables.cpp, as "GenericVariable<held>".
    static void Declare(engine::TypeBuilder<GenericVariable>& type);

    // Each load (and re-enabling) starts the variable over from its default.
    void OnEnable() override { isDefault = true; }

    // Read: the default while no write has happened since enabling, else the last write.
    T Value() {
        if (isDefault) _originalValue = _defaultValue;
        return _originalValue;
    }
    void Value(T value) {
        isDefault = false;
        _originalValue = std::move(value);
    }

protected:
    GenericVariable() = default;  // Only the concrete variable assets are made.
};
