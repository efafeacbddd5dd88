#include "match/register_types.h"

#include "platform/data/reflect.h"

void RegisterMatchTypes() {}
