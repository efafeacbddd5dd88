#pragma once
// Problems found in authored data. Every problem names the file it is in, the object path inside
// that file (empty for file-level problems and data assets) and the field ("Gate.Quantity",
// "TimedActivator.entries.entries[2].delay"; empty when the problem is not about a field).

#include <string>
#include <vector>

namespace engine {

struct DataError {
    std::string file;    // Relative to the asset folder when inside it.
    std::string object;  // "Level/Gate 1"
    std::string field;
    std::string message;
    // One line: `file: object "Level/Gate 1", Gate.Quantity: expected an integer, got "five"`.
    std::string text() const;
};

class DataErrors {
public:
    // Adds a problem unless the same one is already listed (a broken template reports once,
    // however many instances a scene has).
    void add(DataError error);
    void add(std::string file, std::string object, std::string field, std::string message) {
        add(DataError{std::move(file), std::move(object), std::move(field), std::move(message)});
    }
    void append(const DataErrors& other);
    bool empty() const { return list_.empty(); }
    size_t size() const { return list_.size(); }
    const std::vector<DataError>& list() const { return list_; }
    // Every problem, one line each.
    std::string text() const;
    // Writes every problem to the engine log as an error.
    void log() const;

private:
    std::vector<DataError> list_;
};

}  // namespace engine
