// The preference store reading any file: it never fails, and what it read answers every kind of
// question (a file that is not preferences is moved aside and the store starts empty).
#include <cstdint>
#include <filesystem>

#include "fuzz_file.h"
#include "platform/core/log.h"
#include "platform/data/preferences.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = fuzz::WriteInput("PlayerPrefs.json", data, size);
    engine::PreferenceStore store(file);
    for (const char* key : {"Level", "Volume", "Sound", ""}) {
        (void)store.GetInt(key, -1);
        (void)store.GetFloat(key, -1.f);
        (void)store.GetString(key, "none");
        (void)store.HasKey(key);
    }
    std::filesystem::remove(file.string() + ".corrupt");
    return 0;
}
