#include "platform/data/register_types.h"

#include "platform/data/reflect.h"
#include "platform/data/scene_manager.h"

namespace engine {

void RegisterDataTypes() {
    TypeRegistry::get().enumeration<LoadSceneMode>(
        "LoadSceneMode", {{"Single", LoadSceneMode::Single}, {"Additive", LoadSceneMode::Additive}});
}

}  // namespace engine
