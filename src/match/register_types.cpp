#include "match/register_types.h"

#include "match/aim_switch_identifer.h"
#include "match/collegue.h"
#include "match/collegues_group.h"
#include "match/converting_gates.h"
#include "match/flocky_collegue.h"
#include "match/flocky_manager.h"
#include "match/gate.h"
#include "match/level_controller.h"
#include "match/obstacle.h"
#include "match/player_controller.h"
#include "match/player_manager.h"
#include "match/switch_both_gates.h"
#include "match/switching_gate.h"
#include "match/tutorial.h"
#include "match/winning_line.h"
#include "platform/data/reflect.h"

void RegisterMatchTypes() {
    engine::TypeRegistry::get()
        .declare<AimSwitchIdentifer, Collegue, ColleguesGroup, ConvertingGates, FlockyCollegue, FlockyManager,
                 Gate, LevelController, Obstacle, PlayerController, PlayerManager, SwitchBothGates,
                 SwitchingGate, Tutorial, WinningLine>();
}
