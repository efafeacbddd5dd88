// The asset database loading any asset file: a file with problems lists them and loads nothing;
// loading never fails.
#include <cstdint>

#include "fuzz_file.h"
#include "platform/core/log.h"
#include "platform/data/asset_database.h"
#include "platform/data/data_errors.h"
#include "platform/data/register_types.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    engine::RegisterDataTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput("assets/Fuzz.asset.json", data, size);
    engine::AssetDatabase database(fuzz::Folder() / "assets");
    engine::DataErrors errors;
    (void)database.Load("Fuzz", errors);
    (void)errors.text();
    database.Clear();
    return 0;
}
