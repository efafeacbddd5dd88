#pragma once
// Writes authored words to the engine log, for wiring checks in a level.

#include <string>

#include "platform/core/component.h"

class DebuggerObj : public engine::Script {
public:
    // Bound to a control or an event: logs `words` at information level.
    void Print(std::string words);
};
