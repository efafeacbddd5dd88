// Compiled with the match library's flags by the layer check: flow is above match, so its
// headers must not be found.
#include "flow/level_manager.h"
