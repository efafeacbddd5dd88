// The project settings reading any file: problems are listed, the defaults stand in, and the
// settings answer their questions.
#include <cstdint>

#include "fuzz_file.h"
#include "platform/core/log.h"
#include "platform/data/data_errors.h"
#include "platform/data/project_settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::DataErrors errors;
    const engine::ProjectSettings settings = engine::LoadProjectSettings(
        fuzz::WriteInput("ProjectSettings.json", data, size), "ProjectSettings.json", errors);
    for (int layer = -1; layer <= 32; ++layer) {
        (void)settings.LayerToName(layer);
        (void)settings.LayersCollide(layer, 0);
    }
    (void)settings.NameToLayer("Default");
    (void)settings.HasTag("Player");
    (void)settings.BuildIndexOf("GameScene");
    (void)errors.text();
    return 0;
}
