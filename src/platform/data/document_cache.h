#pragma once
// Internal to platform/data: scene documents kept from one load to the next. Every level start
// loads the game scene again; reading it (expanding every level and part template, applying the
// overrides) gives the same document as long as the scene file and every template it expanded
// read the same, so a kept document is used again after checking exactly that. Each load still
// reads every one of those files and checks that it lies inside the asset folder, in the order
// the reading met them, so an edited, removed or redirected file is seen by the next load and
// reported just as reading it anew would. Only documents read without problems are kept; a
// document is checked and built afresh on every load either way.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/data/object_document.h"

namespace engine {

class DocumentCache {
public:
    // The document of the scene file `file`: the kept one when nothing it was read from changed,
    // else read anew into `sources`. While taken it is not in the cache (a load started from
    // inside a load reads its own).
    std::unique_ptr<ObjectDocument> Take(const std::filesystem::path& file, const std::string& label,
                                         DocumentSources& sources, DataErrors& errors);
    // Keeps `doc`, as Take gave it with `sources`, for the next Take of `file`; `clean` says
    // whether reading it found no problem (others are not kept).
    void Keep(const std::filesystem::path& file, std::unique_ptr<ObjectDocument> doc,
              const DocumentSources& sources, bool clean);
    void Clear() { kept_.clear(); }

private:
    struct Kept {
        std::unique_ptr<ObjectDocument> doc;
        std::shared_ptr<const Json> top;                                // The scene file as parsed.
        std::vector<std::pair<std::string, TemplateSource>> templates;  // In lookup order.
    };
    bool stillCurrent(const Kept& kept, DocumentSources& sources, DataErrors& errors) const;

    std::map<std::string, Kept, std::less<>> kept_;  // By file path.
};

}  // namespace engine
