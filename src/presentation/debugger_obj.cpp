/*
 * Passes the text of a bound call straight to the engine log.
 */
#include "presentation/debugger_obj.h"

#include "platform/core/log.h"
#include "platform/data/reflect.h"

void DebuggerObj::Print(std::string words) {
    engine::Log::Info(words);
}

void DebuggerObj::Declare(engine::TypeBuilder<DebuggerObj>& type) {
    type.name("DebuggerObj").METHOD(Print);
}
