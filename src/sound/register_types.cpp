#include "sound/register_types.h"

#include "platform/data/reflect.h"

void RegisterSoundTypes() {}
