#include "platform/services/register_types.h"

#include "platform/data/reflect.h"

namespace engine {

void RegisterServicesTypes() {}

}  // namespace engine
