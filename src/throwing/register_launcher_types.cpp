#include "throwing/register_launcher_types.h"

#include "platform/data/reflect.h"

void RegisterLauncherTypes() {}
