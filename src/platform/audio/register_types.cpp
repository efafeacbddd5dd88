#include "platform/audio/register_types.h"

#include "platform/data/reflect.h"

namespace engine {

void RegisterAudioTypes() {}

}  // namespace engine
