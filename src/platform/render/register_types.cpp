#include "platform/render/register_types.h"

#include "platform/data/reflect.h"

namespace engine {

void RegisterRenderTypes() {}

}  // namespace engine
