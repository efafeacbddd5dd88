#include "platform/render/text_layout.h"

#include <stb/stb_easy_font.h>

#include <algorithm>
#include <string>

#include "platform/render/sdf_font.h"

namespace engine {

namespace {

// The font's own units: capitals are 7 tall, lines 12 apart.
constexpr float kCapHeight = 7.f;
constexpr int kBytesPerQuad = 4 * 16;  // four vertices of x, y, z and a colour

// Printable ASCII only, line breaks kept; a UTF-8 sequence becomes one '?'.
void CleanText(std::string_view text, std::string& clean) {
    clean.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || (c >= 32 && c < 127)) {
            clean.push_back(static_cast<char>(c));
        } else if (c >= 0x80) {
            clean.push_back('?');
            while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) ++i;
        } else {
            clean.push_back('?');
        }
    }
}

// The glyphs of the scene font: each line's ink centred on the origin horizontally, the block's
// capital heights centred vertically.
void LayoutFont(const SdfFont& font, const std::string& clean, std::vector<GlyphRect>& out) {
    const int lines = 1 + static_cast<int>(std::count(clean.begin(), clean.end(), '\n'));
    const float blockHeight = static_cast<float>(lines - 1) * font.lineAdvance() + 1.f;
    float baseline = 0.5f * blockHeight - 1.f;
    size_t lineStart = 0;
    while (lineStart <= clean.size()) {
        size_t lineEnd = clean.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = clean.size();
        const size_t first = out.size();
        float pen = 0.f, left = 0.f, right = 0.f;
        bool any = false;
        for (size_t i = lineStart; i < lineEnd; ++i) {
            const char c = clean[i];
            const SdfFont::Glyph& g = font.glyph(c);
            if (g.hasInk) {
                const glm::vec4 ink{pen + g.ink.x, baseline + g.ink.y, g.ink.z, g.ink.w};
                out.push_back({ink, g.uv});
                left = any ? std::min(left, ink.x) : ink.x;
                right = any ? std::max(right, ink.x + ink.z) : ink.x + ink.z;
                any = true;
            }
            pen += g.advance;
            if (i + 1 < lineEnd) pen += font.kerning(c, clean[i + 1]);
        }
        const float centre = 0.5f * (left + right);
        for (size_t q = first; q < out.size(); ++q) out[q].rect.x -= centre;
        baseline -= font.lineAdvance();
        lineStart = lineEnd + 1;
    }
}

}  // namespace

void LayoutText(std::string_view text, std::vector<GlyphRect>& out) {
    out.clear();
    // Room for a short label from its first layout on, so that a count gaining a digit in the
    // middle of a match ("9" to "10") lays out without allocating.
    constexpr size_t kShortLabel = 16;
    if (out.capacity() < kShortLabel) out.reserve(kShortLabel);
    if (text.empty()) return;

    // Kept between calls: a count label that changes every frame lays out without allocating.
    static thread_local std::string clean;
    static thread_local std::vector<char> buffer;
    CleanText(text, clean);
    if (const SdfFont* font = SceneFont()) {
        LayoutFont(*font, clean, out);
        return;
    }

    // The font draws about ten quads per character; leave room for twice that.
    buffer.resize((clean.size() + 1) * 20 * kBytesPerQuad);
    const int quads =
        stb_easy_font_print(0.f, 0.f, clean.data(), nullptr, buffer.data(), static_cast<int>(buffer.size()));

    // Centre the block: horizontally on its ink, vertically on its lines' cap heights.
    float left = 0.f, right = 0.f;
    for (int q = 0; q < quads; ++q) {
        const float* v = reinterpret_cast<const float*>(buffer.data() + q * kBytesPerQuad);
        const float x0 = std::min(v[0], v[8]), x1 = std::max(v[0], v[8]);
        left = q == 0 ? x0 : std::min(left, x0);
        right = q == 0 ? x1 : std::max(right, x1);
    }
    const float centreX = 0.5f * (left + right);
    const int lines = 1 + static_cast<int>(std::count(clean.begin(), clean.end(), '\n'));
    const float blockHeight = static_cast<float>(lines - 1) * 12.f + kCapHeight;

    out.reserve(static_cast<size_t>(quads));
    for (int q = 0; q < quads; ++q) {
        const float* v = reinterpret_cast<const float*>(buffer.data() + q * kBytesPerQuad);
        // Vertices 0 and 2 are opposite corners; the font's Y grows downward.
        const float x0 = std::min(v[0], v[8]), x1 = std::max(v[0], v[8]);
        const float y0 = std::min(v[1], v[9]), y1 = std::max(v[1], v[9]);
        out.push_back({{(x0 - centreX) / kCapHeight, (0.5f * blockHeight - y1) / kCapHeight,
                        (x1 - x0) / kCapHeight, (y1 - y0) / kCapHeight}});
    }
}

}  // namespace engine
