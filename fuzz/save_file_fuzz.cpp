// The save store loading any save file: a file that fails its checks resets the progress, a
// good one gives its values back; every value reads as every kind without failing. Writes are
// refused as on a full disk, so the store never replaces the input between runs and no run
// waits on the disk.
#include <cerrno>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "fuzz_file.h"
#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/data/data_folder.h"
#include "platform/data/files.h"

namespace {
template <class T>
void fetch(const std::string& key, T fallback) {
    (void)SaveLoad::Fetch(SaveKeys::Keys<T>(key, fallback));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    engine::files::SimulateWriteFailure(ENOSPC);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput("save/SaveData.json", data, size);
    // A world of its own and its data folder: the store reads the file again, as a new run would.
    engine::World world;
    engine::DataFolder::Set(fuzz::Folder() / "save");
    for (const std::string key : {SaveKeys::_level.Key, std::string("CameraOffset"), std::string("")}) {
        fetch<int>(key, 1);
        fetch<bool>(key, false);
        fetch<float>(key, 0.f);
        fetch<std::string>(key, "");
        fetch<glm::vec2>(key, glm::vec2(0.f));
        fetch<glm::vec3>(key, glm::vec3(0.f));
        fetch<glm::quat>(key, glm::quat(1.f, 0.f, 0.f, 0.f));
    }
    SaveLoad::Save(SaveKeys::_level.Key, 2);
    SaveLoad::SaveProgress();
    return 0;
}
