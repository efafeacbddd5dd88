#include "throwing/register_types.h"

#include "throwing/register_ball_types.h"
#include "throwing/register_launcher_types.h"

void RegisterThrowingTypes() {
    RegisterBallTypes();
    RegisterLauncherTypes();
}
