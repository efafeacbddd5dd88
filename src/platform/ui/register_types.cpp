#include "platform/ui/register_types.h"

#include "platform/data/reflect.h"

namespace engine {

void RegisterUiTypes() {}

}  // namespace engine
