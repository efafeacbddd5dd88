#include "platform/data/document_cache.h"

#include "platform/data/parsed_files.h"

namespace engine {

namespace {

bool sameSource(const TemplateSource& a, const TemplateSource& b) {
    return a.state == b.state && a.json == b.json && a.label == b.label && a.outside == b.outside;
}

}  // namespace

bool DocumentCache::stillCurrent(const Kept& kept, DocumentSources& sources, DataErrors& errors) const {
    // Looked up in the order the reading did: up to the first difference, a fresh reading would
    // ask for the same templates in the same order, so nothing is read or reported here that it
    // would not read or report itself.
    for (const auto& [path, was] : kept.templates)
        if (!sameSource(LookUpTemplate(sources, path, errors), was)) return false;
    return true;
}

std::unique_ptr<ObjectDocument> DocumentCache::Take(const std::filesystem::path& file,
                                                    const std::string& label, DocumentSources& sources,
                                                    DataErrors& errors) {
    std::shared_ptr<const Json> top = ReadParsed(sources.parsed, file, label, errors);
    auto it = kept_.find(file.native());
    if (it != kept_.end()) {
        Kept kept = std::move(it->second);
        kept_.erase(it);
        if (top != nullptr && top == kept.top && kept.doc->file == label &&
            stillCurrent(kept, sources, errors))
            return std::move(kept.doc);
    }
    return ReadObjectDocumentFrom(std::move(top), label, false, sources, errors);
}

void DocumentCache::Keep(const std::filesystem::path& file, std::unique_ptr<ObjectDocument> doc,
                         const DocumentSources& sources, bool clean) {
    if (!clean || doc == nullptr || doc->sources.empty()) return;
    Kept kept;
    kept.top = doc->sources.front();
    kept.doc = std::move(doc);
    for (const std::string& path : sources.lookupOrder)
        kept.templates.emplace_back(path, sources.templates.at(path));
    kept_.insert_or_assign(file.native(), std::move(kept));
}

}  // namespace engine
