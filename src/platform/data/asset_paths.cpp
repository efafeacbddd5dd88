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
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment)
            if (c == '\\' || c == ':' || c == '\0') return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::filesystem::path AssetFile(const std::filesystem::path& root, std::string_view path,
                                std::string_view ending) {
    std::string name(path);
    name += ending;
    return root / std::filesystem::path(name);
}

bool ResolvesInside(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::error_code ec;
    const auto base = std::filesystem::weakly_canonical(root, ec);
    if (ec) return false;
    const auto full = std::filesystem::weakly_canonical(file, ec);
    if (ec) return false;
    const auto rel = full.lexically_relative(base);
    return !rel.empty() && *rel.begin() != "..";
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
    const auto full = std::filesystem::weakly_canonical(file, ec);
    if (!ec && !base.empty()) {
        const auto rel = full.lexically_relative(base);
        if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    }
    return file.generic_string();
}

std::string StemOf(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    for (std::string_view ending :
         {kSceneFileEnding, kTemplateFileEnding, kAssetFileEnding, std::string_view(".json")})
        if (EndsWith(name, ending)) return name.substr(0, name.size() - ending.size());
    return name;
}

namespace {
bool holdsSettings(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / std::string(kProjectSettingsFile), ec);
}
}  // namespace

std::filesystem::path DefaultAssetRoot() {
    if (const char* env = std::getenv("LANECLASH_ASSETS_DIR"); env != nullptr && *env != '\0') return env;
    if (holdsSettings("assets")) return "assets";
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path at = std::filesystem::path(base).parent_path();  // Drops the trailing '/'.
        SDL_free(base);
        for (int up = 0; up < 4 && !at.empty(); ++up) {
            if (holdsSettings(at / "assets")) return at / "assets";
            at = at.parent_path() == at ? std::filesystem::path() : at.parent_path();
        }
    }
    return "assets";
}

}  // namespace engine
