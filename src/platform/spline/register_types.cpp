#include "platform/spline/register_types.h"

#include "platform/data/reflect.h"

namespace engine {

void RegisterSplineTypes() {}

}  // namespace engine
