#include "flow/register_level_types.h"

#include "platform/data/reflect.h"

void RegisterLevelTypes() {}
