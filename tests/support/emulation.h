#pragma once
// Whether this test program runs under an emulator: a cross build's CTest sets LANECLASH_EMULATOR
// to the emulator's command (qemu-aarch64 for the arm64 build).
#include <cstdlib>
#include <string>

namespace testing_support {

// The emulator's command, or empty when the program runs natively.
inline std::string Emulator() {
    const char* emulator = std::getenv("LANECLASH_EMULATOR");
    return emulator == nullptr ? std::string() : std::string(emulator);
}

}  // namespace testing_support
