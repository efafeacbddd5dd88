#pragma once
// `laneclash validate [files...]`: checks scenes, templates, data assets and the project
// settings and prints every problem, one per line, then a summary. With no files it checks
// every data file under the asset folder; a folder given checks every data file in it. Returns 0
// when nothing is wrong, 1 otherwise. Register every type (engine and game) before calling.
// Checking loads assets and builds templates in a world of its own.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

int RunValidate(const std::vector<std::string>& files, std::ostream& out);
int RunValidate(const std::vector<std::string>& files, std::ostream& out,
                const std::filesystem::path& assetRoot);

}  // namespace engine
