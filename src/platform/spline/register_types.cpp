/*
 * Declares the follower, path and trigger types to the type registry in one call.
 */
#include "platform/spline/register_types.h"

#include "platform/data/reflect.h"
#include "platform/spline/spline_follower.h"
#include "platform/spline/spline_path.h"

namespace engine {

void RegisterSplineTypes() {
    TypeRegistry::get().declare<SplineFollower, SplinePath, SplineTrigger>();
}

}  // namespace engine
