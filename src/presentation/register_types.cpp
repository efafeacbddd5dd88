#include "presentation/register_types.h"

#include "platform/data/reflect.h"

void RegisterPresentationTypes() {}
