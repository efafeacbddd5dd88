#pragma once
// Writes authored words to the engine log, for wiring checks in a level.

#include <string>

#include "platform/core/component.h"
#include "platform/data/declare.h"

class DebuggerObj : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<DebuggerObj>& type);

    // Bound to a control or an event: logs `words` at information level.
    void Print(std::string words);
};
