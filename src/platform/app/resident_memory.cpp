#include "platform/app/resident_memory.h"

#include <unistd.h>

#include <fstream>

namespace engine {

std::optional<double> ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long long sizePages = 0, residentPages = 0;
    if (!(statm >> sizePages >> residentPages)) return std::nullopt;
    const long pageBytes = ::sysconf(_SC_PAGESIZE);
    return static_cast<double>(residentPages) * static_cast<double>(pageBytes) / (1024.0 * 1024.0);
}

}  // namespace engine
