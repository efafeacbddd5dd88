#include "platform/data/data_errors.h"

#include <algorithm>

#include "platform/core/log.h"

namespace engine {

std::string DataError::text() const {
    std::string out = file;
    if (!object.empty()) out += ": object \"" + object + "\"";
    if (!field.empty()) out += (object.empty() ? ": " : ", ") + field;
    out += ": " + message;
    return out;
}

void DataErrors::add(DataError error) {
    const auto same = [&](const DataError& e) {
        return e.file == error.file && e.object == error.object && e.field == error.field &&
               e.message == error.message;
    };
    if (std::none_of(list_.begin(), list_.end(), same)) list_.push_back(std::move(error));
}

void DataErrors::append(const DataErrors& other) {
    for (const DataError& e : other.list_) add(e);
}

std::string DataErrors::text() const {
    std::string out;
    for (const DataError& e : list_) out += e.text() + "\n";
    return out;
}

void DataErrors::log() const {
    for (const DataError& e : list_) Log::Error(e.text());
}

}  // namespace engine
