#pragma once
// Where authored data lives. Everything is under one asset folder (assets/ in the repository).
// Data names other files by asset path: '/'-separated, relative to the asset folder, without the
// file ending ("Events/GameState", "Templates/Gate"). The ending says what a file holds:
//   *.scene.json     a scene
//   *.template.json  a template (an object tree copied at run time)
//   *.asset.json     a data asset
//   ProjectSettings.json  the project settings
// Asset paths from data never leave the asset folder: absolute paths, "." and ".." segments,
// backslashes and empty segments are refused.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view kSceneFileEnding = ".scene.json";
inline constexpr std::string_view kTemplateFileEnding = ".template.json";
inline constexpr std::string_view kAssetFileEnding = ".asset.json";
inline constexpr std::string_view kProjectSettingsFile = "ProjectSettings.json";
// Resource paths (Resources::Load) are asset paths under this folder.
inline constexpr std::string_view kResourcesFolder = "Resources";

// True for a relative, '/'-separated path whose segments are all real names.
bool IsSafeAssetPath(std::string_view path);
// The file an asset path names: root / (path + ending).
std::filesystem::path AssetFile(const std::filesystem::path& root, std::string_view path,
                                std::string_view ending);
// True when `file`, with every symbolic link on its way resolved, lies inside the asset folder
// `root`. The text of an asset path cannot leave the folder (IsSafeAssetPath), but a link inside
// it can: every file data names is opened only after this check.
bool ResolvesInside(const std::filesystem::path& root, const std::filesystem::path& file);
// The path of `file`, every link resolved, below `resolvedRoot` (the asset folder with its links
// resolved); empty when it lies outside or cannot be resolved. ResolvesInside and FileLabel in
// one, for a caller that resolves the folder once for many files.
std::filesystem::path ResolvedBelow(const std::filesystem::path& resolvedRoot,
                                    const std::filesystem::path& file);
// The problem message for a file that resolves outside the asset folder.
std::string OutsideAssetFolderMessage(const std::filesystem::path& root, const std::filesystem::path& file);
// How a file is named in messages: relative to the asset folder when inside it.
std::string FileLabel(const std::filesystem::path& root, const std::filesystem::path& file);
// The file name without its data ending ("Scenes/Level 2.scene.json" -> "Level 2").
std::string StemOf(const std::filesystem::path& file);
bool EndsWith(std::string_view text, std::string_view ending);

// An asset folder is a folder holding ProjectSettings.json.
bool IsAssetFolder(const std::filesystem::path& folder);
// Where the app looks for its asset folder when none is named, in order: LANECLASH_ASSETS_DIR
// (alone, when set), "assets" in the working folder, "assets" beside the program, the installed
// data folder relative to the program (bin/laneclash -> share/laneclash/assets), then "assets" up
// to three folders above the program (a build folder inside the source tree).
std::vector<std::filesystem::path> AssetFolderCandidates();
// The first candidate that is an asset folder; none when no candidate is.
std::optional<std::filesystem::path> FindAssetFolder();
// The asset folder to use: `named` (--assets) when given, else FindAssetFolder(). None, with
// `problem` saying what is wrong and how to name a folder, when that is not an asset folder.
std::optional<std::filesystem::path> ResolveAssetFolder(const std::string& named, std::string& problem);
// FindAssetFolder(), else "assets".
std::filesystem::path DefaultAssetRoot();

}  // namespace engine
