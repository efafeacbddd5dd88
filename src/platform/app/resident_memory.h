#pragma once
// The process's resident memory right now (what `--report-memory` prints for soak runs): the
// pages of the program in RAM, read from /proc/self/statm. Nullopt where the system has no
// such file.

#include <optional>

namespace engine {

std::optional<double> ResidentMegabytes();

}  // namespace engine
