#include "platform/spline/register_types.h"

#include "platform/data/reflect.h"
#include "platform/spline/spline_follower.h"
#include "platform/spline/spline_path.h"

namespace engine {

void RegisterSplineTypes() {
    TypeRegistry& r = TypeRegistry::get();
    r.record<SplineTrigger>("SplineTrigger")
        .field<&SplineTrigger::name>("name")
        .field<&SplineTrigger::position>("position")
        .field<&SplineTrigger::onCross>("onCross");
    r.component<SplinePath>("SplinePath")
        .field<&SplinePath::points>("points")
        .field<&SplinePath::triggers>("triggers");
    r.component<SplineFollower>("SplineFollower")
        .field<&SplineFollower::spline>("spline")
        .field<&SplineFollower::followSpeed>("followSpeed")
        .field<&SplineFollower::follow>("follow")
        .field<&SplineFollower::startPercent>("startPercent")
        .field<&SplineFollower::applyRotation>("applyRotation")
        .method<&SplineFollower::SetPercent>("SetPercent")
        .method<&SplineFollower::Restart>("Restart");
}

}  // namespace engine
