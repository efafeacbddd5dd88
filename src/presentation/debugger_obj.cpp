#include "presentation/debugger_obj.h"

#include "platform/core/log.h"

void DebuggerObj::Print(std::string words) {
    engine::Log::Info(words);
}
