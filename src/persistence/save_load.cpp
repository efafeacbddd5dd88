#include "persistence/save_load.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/core/log.h"
#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "platform/data/sha256.h"

namespace {

// Members keep declaration order: hashValue before _savedData, _key before _value.
using Json = nlohmann::ordered_json;

// Data folder generation the store was loaded from.
thread_local uint32_t g_loadedFolder = 0;
// The entries the file holds, as far as the store knows (after a load or a write); none when that
// is not known (no file, deleted, a failed write). SaveProgress writes only when they differ.
thread_local std::optional<std::vector<std::pair<std::string, std::string>>> g_entriesOnDisk;
// The file exists but could not be read: it is left exactly as it is for the rest of the run.
thread_local bool g_fileUnreadable = false;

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

thread_local std::vector<std::pair<std::string, std::string>> SaveLoad::_dictionary;
thread_local SaveLoad::SavedInformation SaveLoad::_savedInformation;
thread_local bool SaveLoad::isProgressLoaded = false;

void SaveLoad::SaveText(const std::string& key, std::string text) {
    EnsureLoaded();
    for (auto& [k, v] : _dictionary)
        if (k == key) {
            v = std::move(text);
            return;
        }
    _dictionary.emplace_back(key, std::move(text));
}

const std::string* SaveLoad::FetchText(const std::string& key) {
    EnsureLoaded();
    for (const auto& [k, v] : _dictionary)
        if (k == key) return &v;
    return nullptr;
}

void SaveLoad::SaveProgress() {
    EnsureLoaded();
    // Nothing changed since the file was read or written: leave it as it is.
    if (g_entriesOnDisk && *g_entriesOnDisk == _dictionary) return;
    WriteProgress();
}

void SaveLoad::DeleteProgress() {
    if (g_fileUnreadable) return;
    const std::filesystem::path path = GetPath();
    if (engine::files::Exists(path)) engine::files::Delete(path);
    g_entriesOnDisk.reset();
}

void SaveLoad::EnsureLoaded() {
    if (isProgressLoaded && g_loadedFolder != engine::DataFolder::generation()) {
        _dictionary.clear();
        _savedInformation = {};
        isProgressLoaded = false;
    }
    if (!isProgressLoaded) LoadProgress();
}

void SaveLoad::LoadProgress() {
    const std::filesystem::path path = GetPath();
    g_entriesOnDisk.reset();
    g_fileUnreadable = false;
    const engine::files::ReadResult read = engine::files::TryReadFile(path);
    if (read.text) {
        std::optional<SavedInformation> parsed = parseSavedInformation(read.text);
        bool tampered = !parsed;
        if (parsed) {
            _savedInformation = std::move(*parsed);
            tampered =
                HashGenerator(entriesText(_savedInformation._savedData)) != _savedInformation.hashValue;
        }
        bool loaded = true;
        if (tampered) {
            // Start over: the file is rebuilt from the in-memory store, empty before the first load.
            DeleteProgress();
            loaded = WriteProgress();
            engine::Log::Info("File tampering detected. Resetting Progress");
        } else {
            g_entriesOnDisk.emplace();
            for (const auto& entry : _savedInformation._savedData)
                g_entriesOnDisk->emplace_back(entry._key, entry._value);
        }
        if (loaded) engine::Log::Info("Game Load Successful: " + path.string());
    } else if (read.missing) {
        if (WriteProgress()) engine::Log::Info("New Game Creation Successful: " + path.string());
    } else {
        // Not tampering: the file may hold progress that a later run can read. Play on defaults
        // and never write over it.
        g_fileUnreadable = true;
        _savedInformation = {};
        engine::DataFolder::ReportUnsaved("the save file " + path.string() + " cannot be read (" +
                                          read.error + "); it is left as it is");
    }
    ListToDictionary();
    isProgressLoaded = true;
    g_loadedFolder = engine::DataFolder::generation();
}

// A failed write leaves the previous file in place; the player is told once that progress
// cannot be saved.
bool SaveLoad::WriteProgress() {
    if (g_fileUnreadable) return false;
    const std::filesystem::path path = GetPath();
    if (!engine::files::WriteFileAtomic(path, SavedJSON())) {
        g_entriesOnDisk.reset();
        engine::DataFolder::ReportUnsaved("the save file " + path.string() + " cannot be written");
        return false;
    }
    g_entriesOnDisk = _dictionary;
    return true;
}

std::string SaveLoad::SavedJSON() {
    DictionaryToList();
    _savedInformation.hashValue = HashGenerator(entriesText(_savedInformation._savedData));
    Json record;
    record["hashValue"] = _savedInformation.hashValue;
    record["_savedData"] = entriesJson(_savedInformation._savedData);
    return pretty(record);
}

std::string SaveLoad::HashGenerator(const std::string& saveContent) {
    return engine::Sha256Hex(saveContent);
}

std::filesystem::path SaveLoad::GetPath() {
    return engine::DataFolder::Path() / (fileName + ".json");
}

void SaveLoad::DictionaryToList() {
    std::vector<DictionaryParsing> list;
    list.reserve(_dictionary.size());
    for (const auto& [key, text] : _dictionary) list.emplace_back(key, text);
    _savedInformation._savedData = std::move(list);
}

void SaveLoad::ListToDictionary() {
    std::vector<std::pair<std::string, std::string>> map;
    map.reserve(_savedInformation._savedData.size());
    for (const auto& entry : _savedInformation._savedData) map.emplace_back(entry._key, entry._value);
    _dictionary = std::move(map);
}
