#include "presentation/register_theme_types.h"

#include "platform/data/reflect.h"

void RegisterThemeTypes() {}
