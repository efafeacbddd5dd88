#pragma once
// The balance table: one row per level from the runs a level got. Skipped runs (the bot at skill
// 0 on the tutorial) and runs without a result are counted but left out of every figure. The
// margin is signed from the player's view: +left for a win, -left for a loss, so its mean says
// who a level favours and by how much; its spread is the sample standard deviation.

#include <ostream>
#include <vector>

#include "run_line.h"

namespace balance {

struct LevelRow {
    int level = 0;
    int played = 0;  // Won or lost.
    int wins = 0;
    int skipped = 0;
    int failed = 0;         // Workers that gave no result.
    double winRate = 0;     // wins / played, 0 to 1 (0 when nothing was played).
    double marginMean = 0;  // Signed from the player's view.
    double marginSpread = 0;
    double winMarginMedian = 0;  // Members left on the player's side in the wins.
    double seconds = 0;          // Mean match length.
    double throwsPlayer = 0, hitsPlayer = 0, throwsOpponent = 0, hitsOpponent = 0;  // Means.
};

LevelRow Summarize(int level, const std::vector<RunResult>& runs, int failed);

void PrintTable(const std::vector<LevelRow>& rows, std::ostream& out);
void WriteCsv(const std::vector<LevelRow>& rows, std::ostream& out);

}  // namespace balance
