#pragma once
// What the matches of a run came to so far, for the line a recorded or replayed run ends on:
// crowd members that died, per side. One tally per world (the run it counts for).

#include "platform/core/world.h"

struct MatchTally {
    int playerDeaths = 0;
    int opponentDeaths = 0;

    // The tally of the world running on the calling thread.
    static MatchTally& Current() { return engine::World::current().slot<MatchTally>(); }
};
