#pragma once
// The face scene text is drawn in: a TrueType font made once into signed-distance glyphs of
// printable ASCII in one single-channel atlas. A texel holds the distance to the glyph's edge
// (0.5 on the edge, more inside), so one atlas draws sharp at any screen size and a shader can
// outline the glyphs by reading a lower level. Metrics are in capital heights (the height of
// 'H'), the unit scene text is laid out in (see text_layout.h).
//
// The scene font is process-wide: the app loads the asset folder's font once at start-up, before
// any scene; until then (and in tests that load none) scene text uses the built-in stroke font.
// A font once set stays alive to the end of the process, so a pointer to it never dangles.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SdfFont {
public:
    static constexpr char kFirst = ' ', kLast = '~';
    static constexpr int kGlyphCount = kLast - kFirst + 1;

    struct Glyph {
        glm::vec4 ink{0.f};  // x, y, w, h of the glyph's box from the pen on the baseline, capitals
        glm::vec4 uv{0.f};   // the box grown by pad() in the atlas: u0, v0, u1, v1 (v0 its bottom)
        float advance = 0.f;
        bool hasInk = false;
    };

    // Makes the glyphs from a TrueType file's bytes (checked with CheckTrueTypeFont); null when
    // the font has no capital 'H' or a glyph does not fit the atlas, and `error` says why.
    static std::unique_ptr<SdfFont> FromTrueType(const std::vector<unsigned char>& bytes, std::string& error);

    // A printable ASCII character's glyph ('?' stands in for any other).
    const Glyph& glyph(char c) const;
    float kerning(char left, char right) const;         // capitals, added to the left one's advance
    float lineAdvance() const { return lineAdvance_; }  // baseline to baseline, capitals
    // How far the atlas's distances reach beyond a glyph's box, capitals: each drawn quad is the
    // ink box grown by this much.
    float pad() const { return pad_; }
    // The change of a texel's value over one capital height of distance.
    float distancePerCap() const { return distancePerCap_; }

    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }
    const std::vector<uint8_t>& atlas() const { return atlas_; }  // rows bottom to top

private:
    SdfFont() = default;
    static int index(char c);

    std::array<Glyph, kGlyphCount> glyphs_{};
    std::vector<float> kerning_;  // kGlyphCount x kGlyphCount
    float lineAdvance_ = 1.f, pad_ = 0.f, distancePerCap_ = 1.f;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    std::vector<uint8_t> atlas_;
};

// The font scene text is laid out and drawn in; null: the built-in stroke font.
const SdfFont* SceneFont();
// Makes `font` the scene font (null goes back to the stroke font). Labels lay out again at their
// next frame. Kept alive to the end of the process.
void SetSceneFont(std::unique_ptr<SdfFont> font);
// Counts the calls to SetSceneFont, so a laid-out text knows it is stale.
uint32_t SceneFontGeneration();
// Reads the TrueType file at `path` and makes it the scene font; false (the stroke font stays,
// and `error` names what is wrong) when the file is missing or not a usable font.
bool LoadSceneFont(const std::string& path, std::string& error);

}  // namespace engine
