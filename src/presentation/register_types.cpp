#include "presentation/register_types.h"

#include "platform/data/reflect.h"
#include "presentation/register_theme_types.h"

void RegisterPresentationTypes() {
    RegisterThemeTypes();
}
