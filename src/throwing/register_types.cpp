#include "throwing/register_types.h"

#include "platform/data/reflect.h"

void RegisterThrowingTypes() {}
