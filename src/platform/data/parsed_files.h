#pragma once
// Internal to platform/data: data files parsed once and kept while their text stays the same.
// Every level start loads the game scene again, and with it the same level and part templates;
// each use still reads the file (so an edit, a deletion or a broken file is seen at once, as
// `laneclash --watch` needs), but parses it again only when its text differs from the text last
// parsed. The comparison is of the whole text, so no change can slip through a matching size or
// modification time.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/data/json_io.h"

namespace engine {

class ParsedFiles {
public:
    // The parsed file, or null with the problem in `errors` (a missing or unreadable file, or
    // malformed JSON, reported on every read).
    std::shared_ptr<const Json> Read(const std::filesystem::path& file, const std::string& label,
                                     DataErrors& errors);
    // Forgets every parsed file.
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string text;
        std::shared_ptr<const Json> json;
    };
    std::map<std::string, Entry, std::less<>> entries_;  // By file path.
};

// Reads and parses `file` through `cache`, or without one when it is null.
std::shared_ptr<const Json> ReadParsed(ParsedFiles* cache, const std::filesystem::path& file,
                                       const std::string& label, DataErrors& errors);

}  // namespace engine
