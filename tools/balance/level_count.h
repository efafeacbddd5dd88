#pragma once
// How many levels the game plays: the children of the `Levels` object in the game scene (the
// first scene of ProjectSettings.json), read from the files as they are laid out in
// docs/data-format.md. The tool reads them itself rather than linking the game.

#include <filesystem>
#include <optional>
#include <string>

namespace balance {

// None, with `problem` set, when the settings or the scene cannot be read or have no levels.
std::optional<int> CountLevels(const std::filesystem::path& assetRoot, std::string& problem);

}  // namespace balance
