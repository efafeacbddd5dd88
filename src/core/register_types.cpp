#include "core/register_types.h"

#include "platform/data/reflect.h"

void RegisterCoreTypes() {}
