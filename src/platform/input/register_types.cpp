#include "platform/input/register_types.h"

#include "platform/data/reflect.h"

namespace engine {

void RegisterInputTypes() {}

}  // namespace engine
