#include "platform/ui/imgui_painter.h"

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "platform/core/log.h"
#include "platform/render/font_file.h"

namespace engine {

namespace {

// Glyphs are rasterised at this height for every 1920 pixels of screen height (the interface's
// reference screen), so text between about half and one and a half times that size is drawn
// sharp at any screen size; the atlas is made again when the screen height changes.
constexpr float kAtlasFontSizePer1920 = 80.f;
constexpr float kMinAtlasFontSize = 16.f, kMaxAtlasFontSize = 256.f;
// The drop shadow under light text: its offset down and right (a fraction of the line height)
// and its opacity.
constexpr float kShadowOffset = 0.06f;
constexpr float kShadowAlpha = 0.55f;

ImU32 toImGui(const Color& c) {
    const auto channel = [](float v) { return std::clamp(v, 0.f, 1.f); };
    return ImGui::ColorConvertFloat4ToU32(ImVec4(channel(c.r), channel(c.g), channel(c.b), channel(c.a)));
}

// The end of the line that starts at `s`: at a line break, or where the words stop fitting.
const char* lineEnd(const ImFont& font, const char* s, const char* end, float size, float wrapWidth) {
    const char* e = end;
    if (wrapWidth > 0.f) e = font.CalcWordWrapPositionA(size / font.FontSize, s, end, wrapWidth);
    for (const char* c = s; c < e; ++c)
        if (*c == '\n') return c;
    if (e == s && s < end) {  // Not even one character fits: take it anyway, whole.
        e = s + 1;
        while (e < end && (static_cast<unsigned char>(*e) & 0xC0) == 0x80) ++e;
    }
    return e;
}

// Skips the line break or the blanks that ended a line.
const char* nextLineStart(const char* s, const char* end) {
    if (s < end && *s == '\n') return s + 1;
    while (s < end && *s == ' ') ++s;
    return s;
}

}  // namespace

struct ImGuiPainter::State {
    std::vector<unsigned char> fontData;  // the TrueType file; empty: ImGui's built-in font
    std::string fontFile;
    ImFont* font = nullptr;
    float atlasSize = 0.f;  // the glyph height the atlas was made at
    float screenHeight = 0.f;
    bool inFrame = false;
    bool deviceReady = false;  // the backend's GL objects, font texture included, exist

    // Makes the glyph atlas for a screen `height` pixels high (ImGui's font texture is uploaded
    // again by the next NewFrame).
    void buildAtlas(float height) {
        const float size = std::clamp(std::round(height * kAtlasFontSizePer1920 / 1920.f), kMinAtlasFontSize,
                                      kMaxAtlasFontSize);
        if (font != nullptr && size == atlasSize) return;
        ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
        atlas.Clear();
        font = nullptr;
        if (!fontData.empty()) {
            ImFontConfig config;
            config.FontDataOwnedByAtlas = false;  // fontData keeps the bytes for every rebuild
            config.OversampleH = size < 48.f ? 2 : 1;
            config.OversampleV = 1;
            font =
                atlas.AddFontFromMemoryTTF(fontData.data(), static_cast<int>(fontData.size()), size, &config);
            if (font == nullptr || !atlas.Build()) {
                Log::Warning("UI font " + fontFile + " has no usable glyphs; using the built-in font");
                fontData.clear();
                atlas.Clear();
                font = nullptr;
            }
        }
        if (font == nullptr) {
            ImFontConfig config;
            // The built-in pixel font, scaled up in whole steps so it stays crisp.
            config.SizePixels = 13.f * std::max(1.f, std::round(size / 13.f));
            font = atlas.AddFontDefault(&config);
            atlas.Build();
        }
        atlasSize = size;
    }
};

ImGuiPainter::ImGuiPainter(const std::string& fontFile) : state_(std::make_unique<State>()) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // No imgui.ini beside the game.
    io.LogFilename = nullptr;
    if (!fontFile.empty()) {
        std::string error;
        state_->fontData = ReadTrueTypeFile(fontFile, error);
        state_->fontFile = fontFile;
        if (state_->fontData.empty())
            Log::Warning("UI font " + fontFile + ": " + error + "; using the built-in font");
    }
    state_->buildAtlas(1920.f);
    // The interface's shaders, like the renderer's, follow the context: ES 3.0 on a phone.
    ImGui_ImplOpenGL3_Init(epoxy_is_desktop_gl() ? "#version 330 core" : "#version 300 es");
}

bool ImGuiPainter::usesFontFile() const {
    return !state_->fontData.empty();
}

float ImGuiPainter::atlasFontSize() const {
    return state_->atlasSize;
}

ImGuiPainter::~ImGuiPainter() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiPainter::beginFrame(int screenWidth, int screenHeight) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize =
        ImVec2(static_cast<float>(std::max(screenWidth, 1)), static_cast<float>(std::max(screenHeight, 1)));
    io.DisplayFramebufferScale = ImVec2(1.f, 1.f);
    io.DeltaTime = 1.f / 60.f;  // ImGui's own animations are not used.
    state_->screenHeight = static_cast<float>(screenHeight);
    const float before = state_->atlasSize;
    state_->buildAtlas(io.DisplaySize.y);
    if (state_->atlasSize != before && state_->deviceReady) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    ImGui_ImplOpenGL3_NewFrame();  // the first call makes the GL objects and uploads the atlas
    state_->deviceReady = true;
    ImGui::NewFrame();
    state_->inFrame = true;
}

void ImGuiPainter::fillRect(const UiRect& r, const Color& color, float cornerRadius) {
    if (!state_->inFrame || color.a <= 0.f || r.width() <= 0.f || r.height() <= 0.f) return;
    const float radius = std::clamp(cornerRadius, 0.f, std::min(r.width(), r.height()) * 0.5f);
    // Screen pixels are y up; ImGui's are y down.
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(r.min.x, state_->screenHeight - r.max.y),
                                                  ImVec2(r.max.x, state_->screenHeight - r.min.y),
                                                  toImGui(color), radius);
}

void ImGuiPainter::text(const UiRect& r, std::string_view text, float size, const Color& color,
                        TextAnchor alignment, bool wrap) {
    if (!state_->inFrame || text.empty() || !(size > 0.f) || color.a <= 0.f) return;
    const ImFont& font = *state_->font;
    const float screenHeight = state_->screenHeight;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const float wrapWidth = wrap ? std::max(r.width(), 1.f) : 0.f;
    const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower

    int lines = 0;
    for (const char* s = begin; s < end; s = nextLineStart(lineEnd(font, s, end, size, wrapWidth), end))
        ++lines;
    const float blockHeight = size * static_cast<float>(lines);
    float y = (screenHeight - r.max.y) + (r.height() - blockHeight) * 0.5f * static_cast<float>(row);

    ImDrawList* list = ImGui::GetBackgroundDrawList();
    const ImU32 col = toImGui(color);
    // Light text gets a soft drop shadow, so it reads over a bright scene as well as on a panel.
    const bool shadowed = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b > 0.5f;
    const ImU32 shadow = toImGui(Color{0.f, 0.f, 0.f, color.a * kShadowAlpha});
    const float shadowOffset = std::max(1.f, size * kShadowOffset);
    for (const char* s = begin; s < end;) {
        const char* e = lineEnd(font, s, end, size, wrapWidth);
        const float width = font.CalcTextSizeA(size, FLT_MAX, 0.f, s, e).x;
        const float x = r.min.x + (r.width() - width) * 0.5f * static_cast<float>(column);
        if (shadowed) list->AddText(&font, size, ImVec2(x + shadowOffset, y + shadowOffset), shadow, s, e);
        list->AddText(&font, size, ImVec2(x, y), col, s, e);
        y += size;
        s = nextLineStart(e, end);
    }
}

void ImGuiPainter::endFrame() {
    if (!state_->inFrame) return;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    state_->inFrame = false;
}

}  // namespace engine
