// Control for the layer check: match's own headers and those of the libraries it links build
// with the same flags.
#include "core/game_event.h"
#include "match/gate.h"
#include "persistence/save_load.h"
#include "platform/physics/physics.h"
#include "throwing/ball.h"
