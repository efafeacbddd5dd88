#pragma once
// The game's hooks into the app: its types, the run's start level and the match bot. The
// laneclash command runs the app with these; tests run the same app in-process.

#include "platform/app/app.h"

engine::App::Options GameAppOptions();
