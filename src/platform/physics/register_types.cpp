#include "platform/physics/register_types.h"

#include "platform/data/reflect.h"

namespace engine {

void RegisterPhysicsTypes() {}

}  // namespace engine
