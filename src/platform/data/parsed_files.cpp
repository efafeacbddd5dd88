#include "platform/data/parsed_files.h"

#include "platform/data/files.h"

namespace engine {

std::shared_ptr<const Json> ParsedFiles::Read(const std::filesystem::path& file, const std::string& label,
                                              DataErrors& errors) {
    std::optional<std::string> text = files::ReadFile(file);
    auto it = entries_.find(file.native());
    if (!text) {
        if (it != entries_.end()) entries_.erase(it);
        errors.add(label, "", "", "cannot read the file");
        return nullptr;
    }
    if (it != entries_.end() && it->second.text == *text) return it->second.json;
    std::optional<Json> parsed = ParseJson(*text, label, errors);
    if (!parsed) {
        if (it != entries_.end()) entries_.erase(it);
        return nullptr;
    }
    auto json = std::make_shared<const Json>(std::move(*parsed));
    if (it == entries_.end()) it = entries_.try_emplace(file.native()).first;
    it->second.text = std::move(*text);
    it->second.json = json;
    return json;
}

std::shared_ptr<const Json> ReadParsed(ParsedFiles* cache, const std::filesystem::path& file,
                                       const std::string& label, DataErrors& errors) {
    if (cache != nullptr) return cache->Read(file, label, errors);
    std::optional<Json> parsed = ReadJsonFile(file, label, errors);
    return parsed ? std::make_shared<const Json>(std::move(*parsed)) : nullptr;
}

}  // namespace engine
