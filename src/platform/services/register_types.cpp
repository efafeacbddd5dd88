#include "platform/services/register_types.h"

#include "platform/data/reflect.h"

namespace engine {

// The device services are reached from code only; no scene or asset names them, so there is
// nothing to declare.
void RegisterServicesTypes() {}

}  // namespace engine
