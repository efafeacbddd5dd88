// Control for the layer check: an engine header builds with the same flags.
#include "platform/app/app.h"
#include "platform/core/world.h"
