/*
 * Marks the service initialised and logs it, on the first call only.
 */
#include "platform/services/social.h"

#include "platform/core/log.h"

namespace engine {

void Social::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    Log::Info("social: initialised (no callbacks)");
}

}  // namespace engine
