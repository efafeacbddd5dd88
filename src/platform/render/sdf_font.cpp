#include "platform/render/sdf_font.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "platform/render/font_file.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine {

namespace {

// A capital is this many texels tall in the atlas; the distances reach kPadding texels beyond
// each glyph's box, enough for an outline of a fifth of a capital height.
constexpr float kCapTexels = 40.f;
constexpr int kPadding = 8;
constexpr unsigned char kOnEdge = 128;
constexpr float kValuePerTexel = 127.f / kPadding;  // a texel's value falls to 0 at kPadding outside
constexpr int kAtlasWidth = 512;
constexpr int kGap = 1;  // texels between glyphs, so filtering never reads a neighbour

std::mutex gFontsMutex;
std::vector<std::unique_ptr<SdfFont>> gFonts;  // every font set, kept to the end of the process
std::atomic<const SdfFont*> gSceneFont{nullptr};
std::atomic<uint32_t> gGeneration{0};
std::string gScenePath;  // the file the scene font was loaded from

}  // namespace

int SdfFont::index(char c) {
    return c >= kFirst && c <= kLast ? c - kFirst : '?' - kFirst;
}

const SdfFont::Glyph& SdfFont::glyph(char c) const {
    return glyphs_[static_cast<size_t>(index(c))];
}

float SdfFont::kerning(char left, char right) const {
    return kerning_[static_cast<size_t>(index(left) * kGlyphCount + index(right))];
}

std::unique_ptr<SdfFont> SdfFont::FromTrueType(const std::vector<unsigned char>& bytes, std::string& error) {
    error = CheckTrueTypeFont(bytes);
    if (!error.empty()) return nullptr;
    stbtt_fontinfo info;
    const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset)) {
        error = "its tables cannot be read";
        return nullptr;
    }
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (stbtt_FindGlyphIndex(&info, 'H') == 0 || !stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1) ||
        y1 <= 0) {
        error = "it has no capital H to measure its letters by";
        return nullptr;
    }
    const float scale = kCapTexels / static_cast<float>(y1);  // texels per font unit
    const float perTexel = 1.f / kCapTexels;                  // capitals per texel

    std::unique_ptr<SdfFont> font(new SdfFont());
    font->pad_ = kPadding * perTexel;
    font->distancePerCap_ = kValuePerTexel * kCapTexels / 255.f;
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    font->lineAdvance_ = std::max(static_cast<float>(ascent - descent + lineGap) * scale * perTexel, 1.f);

    // Each glyph's distances, packed in shelves from the bottom of the atlas up.
    struct Bitmap {
        unsigned char* pixels;
        int w, h, xoff, yoff;
        int x = 0, y = 0;  // place in the atlas
    };
    std::array<Bitmap, kGlyphCount> bitmaps{};
    int penX = kGap, shelfY = kGap, shelfHeight = 0;
    for (int i = 0; i < kGlyphCount; ++i) {
        const int codepoint = kFirst + i;
        Bitmap& b = bitmaps[static_cast<size_t>(i)];
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, codepoint, &advance, &bearing);
        font->glyphs_[static_cast<size_t>(i)].advance = static_cast<float>(advance) * scale * perTexel;
        b.pixels = stbtt_FindGlyphIndex(&info, codepoint) == 0
                       ? nullptr
                       : stbtt_GetCodepointSDF(&info, scale, codepoint, kPadding, kOnEdge, kValuePerTexel,
                                               &b.w, &b.h, &b.xoff, &b.yoff);
        if (b.pixels == nullptr) continue;  // a blank (the space) or a character the font lacks
        if (b.w + 2 * kGap > kAtlasWidth) {
            error = std::string("its glyph '") + static_cast<char>(codepoint) + "' is too wide";
            for (Bitmap& made : bitmaps) stbtt_FreeSDF(made.pixels, nullptr);
            return nullptr;
        }
        if (penX + b.w + kGap > kAtlasWidth) {
            penX = kGap;
            shelfY += shelfHeight + kGap;
            shelfHeight = 0;
        }
        b.x = penX;
        b.y = shelfY;
        penX += b.w + kGap;
        shelfHeight = std::max(shelfHeight, b.h);
    }
    font->atlasWidth_ = kAtlasWidth;
    font->atlasHeight_ = shelfY + shelfHeight + kGap;
    font->atlas_.assign(static_cast<size_t>(font->atlasWidth_) * static_cast<size_t>(font->atlasHeight_), 0);
    const float aw = static_cast<float>(font->atlasWidth_), ah = static_cast<float>(font->atlasHeight_);
    for (int i = 0; i < kGlyphCount; ++i) {
        Bitmap& b = bitmaps[static_cast<size_t>(i)];
        if (b.pixels == nullptr) continue;
        // The bitmap's rows run top to bottom, the atlas's bottom to top.
        for (int r = 0; r < b.h; ++r)
            std::copy_n(b.pixels + static_cast<size_t>(r) * static_cast<size_t>(b.w), b.w,
                        font->atlas_.begin() +
                            static_cast<std::ptrdiff_t>(static_cast<size_t>(b.y + b.h - 1 - r) * kAtlasWidth +
                                                        static_cast<size_t>(b.x)));
        stbtt_FreeSDF(b.pixels, nullptr);
        Glyph& g = font->glyphs_[static_cast<size_t>(i)];
        g.hasInk = true;
        // The bitmap's top-left corner lies at (xoff, yoff) from the pen, Y down; the box it
        // covers is the glyph's box grown by the padding on every side.
        g.ink = {static_cast<float>(b.xoff + kPadding) * perTexel,
                 -static_cast<float>(b.yoff + b.h - kPadding) * perTexel,
                 static_cast<float>(b.w - 2 * kPadding) * perTexel,
                 static_cast<float>(b.h - 2 * kPadding) * perTexel};
        g.uv = {static_cast<float>(b.x) / aw, static_cast<float>(b.y) / ah,
                static_cast<float>(b.x + b.w) / aw, static_cast<float>(b.y + b.h) / ah};
    }

    font->kerning_.assign(static_cast<size_t>(kGlyphCount * kGlyphCount), 0.f);
    if (info.kern != 0 || info.gpos != 0)
        for (int a = 0; a < kGlyphCount; ++a)
            for (int b = 0; b < kGlyphCount; ++b)
                font->kerning_[static_cast<size_t>(a * kGlyphCount + b)] =
                    static_cast<float>(stbtt_GetCodepointKernAdvance(&info, kFirst + a, kFirst + b)) * scale *
                    perTexel;
    return font;
}

const SdfFont* SceneFont() {
    return gSceneFont.load(std::memory_order_acquire);
}

void SetSceneFont(std::unique_ptr<SdfFont> font) {
    std::lock_guard<std::mutex> lock(gFontsMutex);
    gScenePath.clear();
    const SdfFont* raw = font.get();
    if (font) gFonts.push_back(std::move(font));
    gSceneFont.store(raw, std::memory_order_release);
    gGeneration.fetch_add(1, std::memory_order_acq_rel);
}

uint32_t SceneFontGeneration() {
    return gGeneration.load(std::memory_order_acquire);
}

bool LoadSceneFont(const std::string& path, std::string& error) {
    {
        // Runs after the first (tests, tools) find it made.
        std::lock_guard<std::mutex> lock(gFontsMutex);
        if (gSceneFont.load() != nullptr && path == gScenePath) return true;
    }
    const std::vector<unsigned char> bytes = ReadTrueTypeFile(path, error);
    if (bytes.empty()) return false;
    std::unique_ptr<SdfFont> font = SdfFont::FromTrueType(bytes, error);
    if (!font) return false;
    SetSceneFont(std::move(font));
    std::lock_guard<std::mutex> lock(gFontsMutex);
    gScenePath = path;
    return true;
}

}  // namespace engine
