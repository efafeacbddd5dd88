#pragma once
// The preference store: float, integer and string values by key, persisted as one JSON file in
// the data folder ("PlayerPrefs.json"). Every change is written at once, atomically, so nothing
// is lost when the app is killed; setting a value it already holds writes nothing. A file that
// is not preferences is reported once as a warning, kept aside as "PlayerPrefs.json.corrupt" and
// the store starts empty. A file that exists but cannot be read (permission denied, an I/O error)
// is left untouched: the store plays on defaults, keeps changes in memory only and never writes
// that file while it is open.
//
// `PlayerPrefs` is the store of the world running on the calling thread (in that world's data
// folder), the one the game uses; `PreferenceStore` is the store itself, for tools and tests that
// want their own file.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PreferenceStore {
public:
    explicit PreferenceStore(std::filesystem::path file);

    // The stored value, or `fallback` when the key is absent or holds another kind of value
    // (an integer stored under a key reads as a float too). Reading never stores anything.
    float GetFloat(std::string_view key, float fallback = 0.f) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;

    void SetFloat(std::string_view key, float value);
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the file if an earlier write failed; true when the file holds every value (never
    // for a file that could not be read).
    bool Save();

    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;
    void set(std::string_view key, Value value);
    void load();
    bool write();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool unsaved_ = false;
    bool readOnly_ = false;  // The file could not be read: it is never written.
};

class PlayerPrefs {
public:
    static float GetFloat(std::string_view key, float fallback = 0.f) {
        return store().GetFloat(key, fallback);
    }
    static int GetInt(std::string_view key, int fallback = 0) { return store().GetInt(key, fallback); }
    static std::string GetString(std::string_view key, std::string_view fallback = {}) {
        return store().GetString(key, fallback);
    }
    static bool HasKey(std::string_view key) { return store().HasKey(key); }
    static void SetFloat(std::string_view key, float value) { store().SetFloat(key, value); }
    static void SetInt(std::string_view key, int value) { store().SetInt(key, value); }
    static void SetString(std::string_view key, std::string_view value) { store().SetString(key, value); }
    static void DeleteKey(std::string_view key) { store().DeleteKey(key); }
    static void DeleteAll() { store().DeleteAll(); }
    static bool Save() { return store().Save(); }

    // The store of the current data folder, opened on first use and again when the folder
    // changes.
    static PreferenceStore& store();
    // Drops the open store; the next call reads the file again (a restart, for tests).
    static void Close();
};

}  // namespace engine
