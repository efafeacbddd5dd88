#include "platform/data/register_types.h"

#include "platform/data/reflect.h"

namespace engine {

void RegisterDataTypes() {}

}  // namespace engine
