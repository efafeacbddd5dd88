#include "platform/data/register_types.h"

namespace engine {

// The data layer's only named value, LoadSceneMode, is declared with the fields that hold it.
void RegisterDataTypes() {}

}  // namespace engine
