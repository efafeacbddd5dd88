#include "platform/data/preferences.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/data/data_folder.h"
#include "platform/data/files.h"

namespace engine {

namespace {
bool fitsInt(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
}
}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

void PreferenceStore::load() {
    const files::ReadResult read = files::TryReadFile(file_);
    if (read.missing) return;  // No file yet: a fresh device.
    if (!read.text) {
        // Not a broken file: one the game may not read now. Play on defaults and never write
        // over it.
        readOnly_ = true;
        DataFolder::ReportUnsaved("the preference file " + file_.string() + " cannot be read (" + read.error +
                                  "); it is left as it is");
        return;
    }
    const std::optional<std::string>& text = read.text;
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) {
        std::filesystem::path aside = file_;
        aside += ".corrupt";
        std::error_code ec;
        std::filesystem::rename(file_, aside, ec);
        Log::Warning("preference store " + file_.filename().string() + " is not readable; starting empty" +
                     (ec ? std::string() : " (the old file is kept as " + aside.filename().string() + ")"));
        return;
    }
    std::string skipped;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const nlohmann::json& v = it.value();
        if (fitsInt(v))
            values_.emplace(it.key(), Value(static_cast<int>(v.get<int64_t>())));
        else if (v.is_number())  // beyond the float range: the nearest float
            values_.emplace(
                it.key(),
                Value(static_cast<float>(std::clamp(v.get<double>(), -double(FLT_MAX), double(FLT_MAX)))));
        else if (v.is_string())
            values_.emplace(it.key(), Value(v.get<std::string>()));
        else
            skipped += (skipped.empty() ? "" : ", ") + it.key();
    }
    if (!skipped.empty())
        Log::Warning("preference store " + file_.filename().string() +
                     ": ignored values that are not numbers or strings: " + skipped);
}

bool PreferenceStore::write() {
    if (readOnly_) return false;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value))
            doc[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            doc[key] = static_cast<double>(*f);
        else
            doc[key] = std::get<std::string>(value);
    }
    if (file_.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);
    }
    unsaved_ = !files::WriteFileAtomic(file_, doc.dump(2) + "\n");
    if (unsaved_) DataFolder::ReportUnsaved("the preference file " + file_.string() + " cannot be written");
    return !unsaved_;
}

void PreferenceStore::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == value && !unsaved_) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    write();
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    if (const int* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return fallback;
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* i = std::get_if<int>(&it->second);
    return i ? *i : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* s = std::get_if<std::string>(&it->second);
    return s ? *s : std::string(fallback);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    set(key, Value(value));
}
void PreferenceStore::SetInt(std::string_view key, int value) {
    set(key, Value(value));
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    set(key, Value(std::string(value)));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    write();
}

void PreferenceStore::DeleteAll() {
    if (values_.empty() && !unsaved_) return;
    values_.clear();
    write();
}

bool PreferenceStore::Save() {
    return unsaved_ ? write() : !readOnly_;
}

namespace {
// The store of one world's data folder.
struct OpenStore {
    std::unique_ptr<PreferenceStore> store;
    uint32_t folderGeneration = 0;
};
}  // namespace

PreferenceStore& PlayerPrefs::store() {
    OpenStore& open = World::current().slot<OpenStore>();
    if (!open.store || open.folderGeneration != DataFolder::generation()) {
        open.store = std::make_unique<PreferenceStore>(DataFolder::Path() / "PlayerPrefs.json");
        open.folderGeneration = DataFolder::generation();
    }
    return *open.store;
}

void PlayerPrefs::Close() {
    if (World* world = World::currentOrNull()) world->resetSlot<OpenStore>();
}

}  // namespace engine
