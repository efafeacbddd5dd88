#include "platform/render/font_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

uint32_t bigEndian32(const std::vector<unsigned char>& d, size_t at) {
    return (uint32_t{d[at]} << 24) | (uint32_t{d[at + 1]} << 16) | (uint32_t{d[at + 2]} << 8) |
           uint32_t{d[at + 3]};
}

}  // namespace

std::string CheckTrueTypeFont(const std::vector<unsigned char>& d) {
    // The offset table: a version tag and the number of tables, then 16 bytes a table giving its
    // tag, checksum, offset and length. The rasteriser trusts these, so each must lie in the file.
    if (d.size() < 12) return "too short to be a TrueType font";
    const uint32_t version = bigEndian32(d, 0);
    if (version != 0x00010000u && version != 0x74727565u /* 'true' */)
        return "not a TrueType font (unknown version tag)";
    const size_t tables = (size_t{d[4]} << 8) | size_t{d[5]};
    if (tables == 0 || 12 + tables * 16 > d.size())
        return "its table directory runs past the end of the file";
    bool hasGlyphs = false, hasMap = false;
    for (size_t i = 0; i < tables; ++i) {
        const size_t entry = 12 + i * 16;
        const uint32_t tag = bigEndian32(d, entry);
        const uint64_t offset = bigEndian32(d, entry + 8), length = bigEndian32(d, entry + 12);
        if (offset + length > d.size()) return "a table runs past the end of the file";
        hasGlyphs = hasGlyphs || tag == 0x676C7966u;  // 'glyf'
        hasMap = hasMap || tag == 0x636D6170u;        // 'cmap'
    }
    if (!hasGlyphs || !hasMap) return "it has no glyph outlines or no character map";
    return {};
}

std::vector<unsigned char> ReadTrueTypeFile(const std::string& path, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "it cannot be opened";
        return {};
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) {
        error = "it cannot be read";
        return {};
    }
    error = CheckTrueTypeFont(bytes);
    if (!error.empty()) return {};
    return bytes;
}

}  // namespace engine
