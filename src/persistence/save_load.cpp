#include "persistence/save_load.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "platform/data/sha256.h"

namespace {

// Members keep declaration order: hashValue before _savedData, _key before _value.
using Json = nlohmann::ordered_json;

std::string pretty(const Json& j) {
    return j.dump(4, ' ', false, Json::error_handler_t::replace);
}

Json entriesJson(const std::vector<SaveLoad::DictionaryParsing>& entries) {
    Json list = Json::array();
    for (const auto& e : entries) list.push_back(Json{{"_key", e._key}, {"_value", e._value}});
    return list;
}

// The digest input: the bare entry list, serialised as a JSON array of its entries, so that
// editing any key or value is detected.
std::string entriesText(const std::vector<SaveLoad::DictionaryParsing>& entries) {
    return pretty(entriesJson(entries));
}

// The record in a save file's text; empty when the text is not a save file of this store (not
// JSON, wrong shape, or one key twice, which the store never writes).
std::optional<SaveLoad::SavedInformation> parseSavedInformation(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const Json j = Json::parse(*text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    const auto hash = j.find("hashValue");
    const auto list = j.find("_savedData");
    if (hash == j.end() || !hash->is_string() || list == j.end() || !list->is_array()) return std::nullopt;
    SaveLoad::SavedInformation info;
    info.hashValue = hash->get<std::string>();
    std::set<std::string> keys;
    for (const Json& entry : *list) {
        if (!entry.is_object()) return std::nullopt;
        const auto key = entry.find("_key");
        const auto value = entry.find("_value");
        if (key == entry.end() || !key->is_string() || value == entry.end() || !value->is_string())
            return std::nullopt;
        if (!keys.insert(key->get<std::string>()).second) return std::nullopt;
        info._savedData.emplace_back(key->get<std::string>(), value->get<std::string>());
    }
    return info;
}

}  // namespace

// One world's store.
struct SaveLoad::Store {
    // Key and value text, in the order the keys entered the store.
    std::vector<std::pair<std::string, std::string>> _dictionary;
    SavedInformation _savedInformation;
    bool isProgressLoaded = false;
    // Data folder generation the store was loaded from.
    uint32_t loadedFolder = 0;
    // The entries the file holds, as far as the store knows (after a load or a write); none when
    // that is not known (no file, deleted, a failed write). SaveProgress writes only when they
    // differ.
    std::optional<std::vector<std::pair<std::string, std::string>>> entriesOnDisk;
    // The file exists but could not be read: it is left exactly as it is for the rest of the run.
    bool fileUnreadable = false;
};

SaveLoad::Store& SaveLoad::store() {
    return engine::World::current().slot<Store>();
}

void SaveLoad::SaveText(const std::string& key, std::string text) {
    Store& s = store();
    EnsureLoaded();
    for (auto& [k, v] : s._dictionary)
        if (k == key) {
            v = std::move(text);
            return;
        }
    s._dictionary.emplace_back(key, std::move(text));
}

const std::string* SaveLoad::FetchText(const std::string& key) {
    Store& s = store();
    EnsureLoaded();
    for (const auto& [k, v] : s._dictionary)
        if (k == key) return &v;
    return nullptr;
}

void SaveLoad::SaveProgress() {
    Store& s = store();
    EnsureLoaded();
    // Nothing changed since the file was read or written: leave it as it is.
    if (s.entriesOnDisk && *s.entriesOnDisk == s._dictionary) return;
    WriteProgress();
}

void SaveLoad::DeleteProgress() {
    Store& s = store();
    if (s.fileUnreadable) return;
    const std::filesystem::path path = GetPath();
    if (engine::files::Exists(path)) engine::files::Delete(path);
    s.entriesOnDisk.reset();
}

void SaveLoad::EnsureLoaded() {
    Store& s = store();
    if (s.isProgressLoaded && s.loadedFolder != engine::DataFolder::generation()) {
        s._dictionary.clear();
        s._savedInformation = {};
        s.isProgressLoaded = false;
    }
    if (!s.isProgressLoaded) LoadProgress();
}

void SaveLoad::LoadProgress() {
    Store& s = store();
    const std::filesystem::path path = GetPath();
    s.entriesOnDisk.reset();
    s.fileUnreadable = false;
    const engine::files::ReadResult read = engine::files::TryReadFile(path);
    if (read.text) {
        std::optional<SavedInformation> parsed = parseSavedInformation(read.text);
        bool tampered = !parsed;
        if (parsed) {
            s._savedInformation = std::move(*parsed);
            tampered =
                HashGenerator(entriesText(s._savedInformation._savedData)) != s._savedInformation.hashValue;
        }
        bool loaded = true;
        if (tampered) {
            // Start over: the file is rebuilt from the in-memory store, empty before the first load.
            DeleteProgress();
            loaded = WriteProgress();
            engine::Log::Info("File tampering detected. Resetting Progress");
        } else {
            s.entriesOnDisk.emplace();
            for (const auto& entry : s._savedInformation._savedData)
                s.entriesOnDisk->emplace_back(entry._key, entry._value);
        }
        if (loaded) engine::Log::Info("Game Load Successful: " + path.string());
    } else if (read.missing) {
        if (WriteProgress()) engine::Log::Info("New Game Creation Successful: " + path.string());
    } else {
        // Not tampering: the file may hold progress that a later run can read. Play on defaults
        // and never write over it.
        s.fileUnreadable = true;
        s._savedInformation = {};
        engine::DataFolder::ReportUnsaved("the save file " + path.string() + " cannot be read (" +
                                          read.error + "); it is left as it is");
    }
    ListToDictionary();
    s.isProgressLoaded = true;
    s.loadedFolder = engine::DataFolder::generation();
}

// A failed write leaves the previous file in place; the player is told once that progress
// cannot be saved.
bool SaveLoad::WriteProgress() {
    Store& s = store();
    if (s.fileUnreadable) return false;
    const std::filesystem::path path = GetPath();
    if (!engine::files::WriteFileAtomic(path, SavedJSON())) {
        s.entriesOnDisk.reset();
        engine::DataFolder::ReportUnsaved("the save file " + path.string() + " cannot be written");
        return false;
    }
    s.entriesOnDisk = s._dictionary;
    return true;
}

std::string SaveLoad::SavedJSON() {
    Store& s = store();
    DictionaryToList();
    s._savedInformation.hashValue = HashGenerator(entriesText(s._savedInformation._savedData));
    Json record;
    record["hashValue"] = s._savedInformation.hashValue;
    record["_savedData"] = entriesJson(s._savedInformation._savedData);
    return pretty(record);
}

std::string SaveLoad::HashGenerator(const std::string& saveContent) {
    return engine::Sha256Hex(saveContent);
}

std::filesystem::path SaveLoad::GetPath() {
    return engine::DataFolder::Path() / (fileName + ".json");
}

void SaveLoad::DictionaryToList() {
    Store& s = store();
    std::vector<DictionaryParsing> list;
    list.reserve(s._dictionary.size());
    for (const auto& [key, text] : s._dictionary) list.emplace_back(key, text);
    s._savedInformation._savedData = std::move(list);
}

void SaveLoad::ListToDictionary() {
    Store& s = store();
    std::vector<std::pair<std::string, std::string>> map;
    map.reserve(s._savedInformation._savedData.size());
    for (const auto& entry : s._savedInformation._savedData) map.emplace_back(entry._key, entry._value);
    s._dictionary = std::move(map);
}
