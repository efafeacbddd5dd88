// The scene and template reader on any text: the first byte chooses a scene or a template, the
// rest is the file. Problems are listed; reading never fails.
#include <cstdint>
#include <string_view>

#include "platform/core/log.h"
#include "platform/data/data_errors.h"
#include "platform/data/object_document.h"
#include "platform/data/project_settings.h"
#include "platform/data/register_types.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    engine::RegisterDataTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool isTemplate = (data[0] & 1) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    static const engine::ProjectSettings settings;
    engine::DocumentSources sources;
    sources.settings = &settings;
    engine::DataErrors errors;
    (void)engine::ReadObjectDocumentText(text, isTemplate ? "Fuzz.template.json" : "Fuzz.scene.json",
                                         isTemplate, sources, errors, isTemplate ? "Fuzz" : "");
    (void)errors.text();
    return 0;
}
