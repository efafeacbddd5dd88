#include "persistence/register_types.h"

#include "platform/data/reflect.h"

void RegisterPersistenceTypes() {}
