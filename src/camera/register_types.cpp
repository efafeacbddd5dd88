#include "camera/register_types.h"

#include "platform/data/reflect.h"

void RegisterCameraTypes() {}
