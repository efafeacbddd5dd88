#include "platform/data/validate.h"

#include <algorithm>
#include <system_error>

#include "platform/data/asset_paths.h"
#include "platform/data/data_layer.h"
#include "platform/data/document_builder.h"
#include "platform/data/files.h"
#include "platform/data/json_io.h"

namespace engine {

namespace {

bool isDataFile(const std::filesystem::path& file) {
    return file.extension() == ".json";
}

std::vector<std::filesystem::path> collect(const std::vector<std::string>& args,
                                           const std::filesystem::path& root, DataErrors& errors) {
    std::vector<std::filesystem::path> out;
    const auto walk = [&](const std::filesystem::path& folder) {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::end(it); it.increment(ec))
            if (it->is_regular_file() && isDataFile(it->path())) out.push_back(it->path());
    };
    if (args.empty()) {
        std::error_code ec;
        if (std::filesystem::is_directory(root, ec))
            walk(root);
        else
            errors.add(root.generic_string(), "", "", "no such asset folder");
    }
    for (const std::string& arg : args) {
        std::error_code ec;
        if (std::filesystem::is_directory(arg, ec))
            walk(arg);
        else if (std::filesystem::is_regular_file(arg, ec))
            out.push_back(arg);
        else
            errors.add(arg, "", "", "no such file or folder");
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The asset path of a file under the asset folder ("Templates/Gate" for Templates/Gate.template.json).
std::string assetPathOf(const std::filesystem::path& root, const std::filesystem::path& file,
                        std::string_view ending) {
    std::string label = FileLabel(root, file);
    if (label == file.generic_string() && file.is_absolute()) return {};  // Outside the asset folder.
    return label.substr(0, label.size() - ending.size());
}

// The path of `file` below `root` as written, links not followed; empty when it is not below.
std::filesystem::path writtenBelow(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::error_code ec;
    const auto rel = std::filesystem::absolute(file, ec).lexically_normal().lexically_relative(
        std::filesystem::absolute(root, ec).lexically_normal());
    return rel.empty() || *rel.begin() == ".." ? std::filesystem::path() : rel;
}

void checkFile(DataLayer& layer, const std::filesystem::path& file, DataErrors& errors) {
    const std::filesystem::path& root = layer.assetRoot();
    const std::string name = file.filename().string();
    if (const auto below = writtenBelow(root, file); !below.empty() && !ResolvesInside(root, file)) {
        errors.add(below.generic_string(), "", "", OutsideAssetFolderMessage(root, file));
        return;
    }
    const std::string label = FileLabel(root, file);
    if (EndsWith(name, kSceneFileEnding)) {
        errors.append(layer.scenes().check(file));
    } else if (EndsWith(name, kTemplateFileEnding)) {
        DocumentSources sources{root, &layer.settings(), nullptr, {}, {}, {}};
        const std::string path = assetPathOf(root, file, kTemplateFileEnding);
        std::unique_ptr<ObjectDocument> doc = ReadObjectDocument(file, label, true, sources, errors, path);
        DocumentBuilder(*doc, layer.assets(), layer.templates()).check(errors);
    } else if (EndsWith(name, kAssetFileEnding)) {
        const std::string path = assetPathOf(root, file, kAssetFileEnding);
        if (path.empty() || !IsSafeAssetPath(path))
            errors.add(label, "", "", "data assets are checked inside the asset folder only");
        else
            layer.assets().Load(path, errors);
    } else if (name == kProjectSettingsFile) {
        const ProjectSettings settings = LoadProjectSettings(file, label, errors);
        for (size_t i = 0; i < settings.buildScenes.size(); ++i) {
            const std::string& scene = settings.buildScenes[i];
            if (!files::Exists(AssetFile(file.parent_path(), scene, kSceneFileEnding)))
                errors.add(
                    label, "", "scenes[" + std::to_string(i) + "]",
                    "no scene \"" + scene + "\" (" + scene + std::string(kSceneFileEnding) + " not found)");
        }
    } else if (isDataFile(file)) {
        if (const std::optional<std::string> text = files::ReadFile(file))
            ParseJson(*text, label, errors);
        else
            errors.add(label, "", "", "cannot read the file");
    } else {
        errors.add(label, "", "",
                   std::string("not a data file (scenes, templates and assets end in ") +
                       std::string(kSceneFileEnding) + ", " + std::string(kTemplateFileEnding) + ", " +
                       std::string(kAssetFileEnding) + ")");
    }
}

}  // namespace

int RunValidate(const std::vector<std::string>& files, std::ostream& out) {
    return RunValidate(files, out, DefaultAssetRoot());
}

DataErrors ValidateFiles(const std::vector<std::string>& files, const std::filesystem::path& assetRoot,
                         size_t* checked) {
    World world;
    DataLayer layer(world, assetRoot);
    DataErrors errors;
    const std::vector<std::filesystem::path> list = collect(files, assetRoot, errors);
    for (const std::filesystem::path& file : list)
        ReadGuarded(FileLabel(assetRoot, file), errors, [&] { checkFile(layer, file, errors); });
    if (checked != nullptr) *checked = list.size();
    return errors;
}

int RunValidate(const std::vector<std::string>& files, std::ostream& out,
                const std::filesystem::path& assetRoot) {
    size_t checked = 0;
    const DataErrors errors = ValidateFiles(files, assetRoot, &checked);
    for (const DataError& e : errors.list()) out << e.text() << "\n";
    out << "checked " << checked << " file" << (checked == 1 ? "" : "s") << ": ";
    if (errors.empty())
        out << "no problems\n";
    else
        out << errors.size() << " problem" << (errors.size() == 1 ? "" : "s") << "\n";
    return errors.empty() ? 0 : 1;
}

}  // namespace engine
