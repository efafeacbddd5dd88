// `laneclash validate [files...]`: the data layer checks the files and prints every problem.
#include <iostream>

#include "platform/app/app.h"
#include "platform/data/asset_paths.h"
#include "platform/data/validate.h"

namespace engine {

int App::validate(const RunSettings& s) {
    const std::filesystem::path root =
        s.assetDir.empty() ? DefaultAssetRoot() : std::filesystem::path(s.assetDir);
    const int code = RunValidate(s.validateFiles, std::cout, root);
    std::cout.flush();
    return code;
}

}  // namespace engine
