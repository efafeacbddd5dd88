#include "platform/app/register_engine_types.h"

#include "platform/animation/register_types.h"
#include "platform/audio/register_types.h"
#include "platform/data/register_types.h"
#include "platform/input/register_types.h"
#include "platform/physics/register_types.h"
#include "platform/render/register_types.h"
#include "platform/services/register_types.h"
#include "platform/spline/register_types.h"
#include "platform/ui/register_types.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterDataTypes();
    RegisterPhysicsTypes();
    RegisterSplineTypes();
    RegisterAnimationTypes();
    RegisterInputTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterServicesTypes();
}

}  // namespace engine
