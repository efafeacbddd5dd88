#include "settings_ui/register_types.h"

#include "platform/data/reflect.h"

void RegisterSettingsUiTypes() {}
