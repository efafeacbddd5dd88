#include "match/register_finish_types.h"

#include "platform/data/reflect.h"

void RegisterFinishTypes() {}
