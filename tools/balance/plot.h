#pragma once
// `--plot FILE.png`: win rate and margin by level, drawn with PLplot's PNG driver (pngcairo).
// Builds without PLplot report that plotting is not available.

#include <string>
#include <vector>

#include "level_table.h"

namespace balance {

// False with `problem` set when the chart cannot be drawn (no PLplot, no PNG driver).
bool PlotLevels(const std::vector<LevelRow>& rows, const std::string& file, std::string& problem);

}  // namespace balance
