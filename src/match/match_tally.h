#pragma once
// What the matches of a run came to so far, for the line a recorded or replayed run ends on:
// crowd members that died, per side. One tally per thread, as each world runs on its own.

struct MatchTally {
    int playerDeaths = 0;
    int opponentDeaths = 0;

    static MatchTally& Current() {
        static thread_local MatchTally tally;
        return tally;
    }
};
