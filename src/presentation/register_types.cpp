#include "presentation/register_types.h"

#include "presentation/register_action_types.h"
#include "presentation/register_feedback_types.h"
#include "presentation/register_motion_types.h"
#include "presentation/register_theme_types.h"

void RegisterPresentationTypes() {
    RegisterThemeTypes();
    RegisterActionTypes();
    RegisterMotionTypes();
    RegisterFeedbackTypes();
}
