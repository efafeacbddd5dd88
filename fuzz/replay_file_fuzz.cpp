// The replay file reader on any bytes: it never fails, every data file name it lets through is a
// plain name (a replay cannot write outside its folder), and what it accepts writes back to a
// file that reads as the same replay.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem;
    const std::optional<engine::Replay> replay =
        engine::ReadReplay(std::string_view(reinterpret_cast<const char*>(data), size), problem);
    if (!replay) {
        if (problem.empty()) std::abort();
        return 0;
    }
    for (const auto& file : replay->files)
        if (!engine::IsPlainFileName(file.first) || file.first.find('/') != std::string::npos) std::abort();
    const std::string written = engine::WriteReplay(*replay);
    const std::optional<engine::Replay> again = engine::ReadReplay(written, problem);
    if (!again || engine::WriteReplay(*again) != written) std::abort();
    return 0;
}
