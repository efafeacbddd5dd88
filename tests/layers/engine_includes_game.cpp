// Compiled with an engine library's flags by the layer check: a game header must not be found.
#include "match/level_controller.h"
