#include "platform/animation/register_types.h"

#include "platform/data/reflect.h"

namespace engine {

void RegisterAnimationTypes() {}

}  // namespace engine
