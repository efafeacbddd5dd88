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

#include "platform/data/data_errors.h"

namespace engine {

// The problems of `files` (none: the whole asset folder), without printing; `checked` gets the
// number of files read. Safe on a thread of its own: the check runs in a world of its own there.
DataErrors ValidateFiles(const std::vector<std::string>& files, const std::filesystem::path& assetRoot,
                         size_t* checked = nullptr);

int RunValidate(const std::vector<std::string>& files, std::ostream& out);
int RunValidate(const std::vector<std::string>& files, std::ostream& out,
                const std::filesystem::path& assetRoot);

}  // namespace engine
