#pragma once
// The save store: an in-memory map from key to value text, mirrored into "SaveData.json" in the
// data folder. Each value is kept as its own compact JSON text ({"Value":[4]}), so the map holds
// strings only. The file carries the SHA-256 digest of its entry list; a file whose digest does
// not match, that is not a save file of this store, or that holds one key twice resets the
// progress.
//
// The store loads itself on the first Save, Fetch or SaveProgress and stays loaded; the file is
// written only by SaveProgress (whole, atomically), and only when the store differs from what the
// file holds. A save file that exists but cannot be read (permission denied, an I/O error) is not
// tampering: the store plays on defaults and leaves that file untouched for the whole run. A store
// belongs to the data folder it was read from: when the folder changes, it starts over as a new
// process would. Each world has its own store (the calls reach the store of the world running
// on the calling thread), bound to that world's data folder.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "persistence/json_helper.h"
#include "persistence/save_keys.h"

class SaveLoad {
public:
    // One entry of the file.
    struct DictionaryParsing {
        std::string _key;
        std::string _value;
        DictionaryParsing() = default;
        DictionaryParsing(std::string key, std::string value)
            : _key(std::move(key)), _value(std::move(value)) {}
    };

    // The file's top-level record.
    struct SavedInformation {
        std::string hashValue;  // 64 lower-case hexadecimal digits
        std::vector<DictionaryParsing> _savedData;
    };

    // Stores `value` in memory under `key`; a key already stored keeps its place in the file.
    // Types: those of JsonHelper.
    template <class T>
    static void Save(const std::string& key, const T& value) {
        SaveText(key, JsonHelper::ToJson<T>(std::vector<T>{value}, false));
    }

    // The value stored under `key.Key`, or `key.defaultValue` when there is none (or it is not a
    // value of type T). Never stores anything.
    template <class T>
    static T Fetch(const SaveKeys::Keys<T>& key) {
        if (const std::string* text = FetchText(key.Key)) {
            std::vector<T> values = JsonHelper::FromJson<T>(*text);
            if (!values.empty()) return values[0];
        }
        return key.defaultValue;
    }

    // Writes the whole in-memory store to the file (loading the store first if need be, so an
    // early call can never wipe the stored progress); does nothing when the file already holds
    // exactly these entries.
    static void SaveProgress();
    // Deletes the file if there is one (not one that could not be read); the in-memory store stays
    // as it is.
    static void DeleteProgress();

    static inline const std::string fileName = "SaveData";

    SaveLoad() = delete;

private:
    struct Store;
    static Store& store();
    static void SaveText(const std::string& key, std::string text);
    static const std::string* FetchText(const std::string& key);
    static void EnsureLoaded();
    static void LoadProgress();
    static bool WriteProgress();
    static std::string SavedJSON();
    static std::string HashGenerator(const std::string& saveContent);
    static std::filesystem::path GetPath();
    static void DictionaryToList();
    static void ListToDictionary();
};
