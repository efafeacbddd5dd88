// `laneclash validate [files...]`: the data layer checks the files and prints every problem.
#include <iostream>

#include "platform/app/app.h"
#include "platform/data/asset_paths.h"
#include "platform/data/validate.h"

namespace engine {

int App::validate(const RunSettings& s) {
    std::string problem;
    const std::optional<std::filesystem::path> root = ResolveAssetFolder(s.assetDir, problem);
    if (!root) {
        std::cerr << "laneclash validate: " << problem << "\n";
        return 1;
    }
    const int code = RunValidate(s.validateFiles, std::cout, *root);
    std::cout.flush();
    return code;
}

}  // namespace engine
