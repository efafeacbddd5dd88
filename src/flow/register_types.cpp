#include "flow/register_types.h"

#include "platform/data/reflect.h"

void RegisterFlowTypes() {}
