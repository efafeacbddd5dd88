#include "platform/data/asset_paths.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace engine {

bool EndsWith(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

bool IsSafeAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t segmentStart = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        const char c = i == path.size() ? '/' : path[i];
        if (c == '/') {
            const std::string_view segment = path.substr(segmentStart, i - segmentStart);
            if (segment.empty() || segment == "." || segment == "..") return false;
            segmentStart = i + 1;
        } else if (c == '\\' || c == ':' || c == '\0') {
            return false;
        }
    }
    return true;
}

std::filesystem::path AssetFile(const std::filesystem::path& root, std::string_view path,
                                std::string_view ending) {
    std::string name(path);
    name += ending;
    return root / std::filesystem::path(name);
}

std::filesystem::path ResolvedBelow(const std::filesystem::path& resolvedRoot,
                                    const std::filesystem::path& file) {
    if (resolvedRoot.empty()) return {};
    std::error_code ec;
    const auto full = std::filesystem::weakly_canonical(file, ec);
    if (ec) return {};
    auto rel = full.lexically_relative(resolvedRoot);
    return !rel.empty() && *rel.begin() != ".." ? rel : std::filesystem::path();
}

bool ResolvesInside(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::error_code ec;
    const auto base = std::filesystem::weakly_canonical(root, ec);
    return !ec && !ResolvedBelow(base, file).empty();
}

std::string OutsideAssetFolderMessage(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::error_code ec;
    return "the file resolves to " + std::filesystem::weakly_canonical(file, ec).generic_string() +
           ", outside the asset folder " + std::filesystem::weakly_canonical(root, ec).generic_string() +
           " (a symbolic link?); it is not read";
}

std::string FileLabel(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::error_code ec;
    const auto base = std::filesystem::weakly_canonical(root, ec);
    const auto below = ec ? std::filesystem::path() : ResolvedBelow(base, file);
    return below.empty() ? file.generic_string() : below.generic_string();
}

std::string StemOf(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    for (std::string_view ending :
         {kSceneFileEnding, kTemplateFileEnding, kAssetFileEnding, std::string_view(".json")})
        if (EndsWith(name, ending)) return name.substr(0, name.size() - ending.size());
    return name;
}

// The installed asset folder relative to the installed program, set by the build from its install
// folders ("../share/laneclash/assets" by default).
#ifndef LANECLASH_INSTALLED_ASSETS
#define LANECLASH_INSTALLED_ASSETS "../share/laneclash/assets"
#endif

bool IsAssetFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / std::string(kProjectSettingsFile), ec);
}

std::vector<std::filesystem::path> AssetFolderCandidates() {
    if (const char* env = std::getenv("LANECLASH_ASSETS_DIR"); env != nullptr && *env != '\0')
        return {std::filesystem::path(env)};
    std::vector<std::filesystem::path> candidates{"assets"};
    if (char* base = SDL_GetBasePath()) {  // The program's folder, with a trailing '/'.
        const std::filesystem::path program = std::filesystem::path(base).parent_path();
        SDL_free(base);
        candidates.push_back(program / "assets");
        candidates.push_back((program / LANECLASH_INSTALLED_ASSETS).lexically_normal());
        std::filesystem::path above = program;
        for (int up = 0; up < 3 && above.has_relative_path(); ++up) {
            above = above.parent_path();
            candidates.push_back(above / "assets");
        }
    }
    return candidates;
}

std::optional<std::filesystem::path> FindAssetFolder() {
    for (const std::filesystem::path& folder : AssetFolderCandidates())
        if (IsAssetFolder(folder)) return folder;
    return std::nullopt;
}

std::optional<std::filesystem::path> ResolveAssetFolder(const std::string& named, std::string& problem) {
    const std::string hint =
        "; name the asset folder (the one holding " + std::string(kProjectSettingsFile) + ") with --assets D";
    if (!named.empty()) {
        if (IsAssetFolder(named)) return std::filesystem::path(named);
        problem =
            "'" + named + "' is not an asset folder: it holds no " + std::string(kProjectSettingsFile) + hint;
        return std::nullopt;
    }
    const std::vector<std::filesystem::path> candidates = AssetFolderCandidates();
    for (const std::filesystem::path& folder : candidates)
        if (IsAssetFolder(folder)) return folder;
    if (const char* env = std::getenv("LANECLASH_ASSETS_DIR"); env != nullptr && *env != '\0') {
        problem = "LANECLASH_ASSETS_DIR names '" + std::string(env) +
                  "', which is not an asset folder: it holds no " + std::string(kProjectSettingsFile) + hint;
        return std::nullopt;
    }
    std::string looked;
    for (const std::filesystem::path& folder : candidates)
        looked += (looked.empty() ? "" : ", ") + folder.string();
    problem = "the asset folder was not found (looked in " + looked + ")" + hint;
    return std::nullopt;
}

std::filesystem::path DefaultAssetRoot() {
    return FindAssetFolder().value_or("assets");
}

}  // namespace engine
