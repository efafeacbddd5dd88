// The OpenGL backend: OpenGL 3.3 core on desktops, OpenGL ES 3.0 on phones, with the same calls
// (nothing beyond what ES 3.0 offers) and the same shaders under the context's version line. Each
// mesh has a vertex array with its own vertices and the shared per-instance buffer; a batch points
// the instance attributes at its slice of that buffer (ES 3.0 has no base-instance draw) and
// draws once.

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/gl_shader_sources.h"
#include "platform/render/mesh_library.h"
#include "platform/render/png_writer.h"
#include "platform/render/render_backend.h"
#include "platform/render/sdf_font.h"

namespace engine {

namespace {

// Compiles one stage and returns its name, or 0 after logging the driver's message. The version
// line goes in as a separate first string because GLSL wants it ahead of the rest, which lets one
// shader body serve both desktop and ES contexts.
GLuint CompileShader(GLenum stage, const char* version, const char* source, const char* label) {
    GLuint shader = glCreateShader(stage);
    const char* const parts[] = {version, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error(std::string("Renderer: the ") + label + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
               " shader does not compile: " + log);
    glDeleteShader(shader);
    return 0;
}

// Returns a program the caller owns, or 0 once the reason is logged. Both stages are compiled
// before either result is looked at, so a single run reports the errors of both.
GLuint LinkProgram(const char* version, const char* vertex, const char* fragment, const char* label) {
    const GLuint vs = CompileShader(GL_VERTEX_SHADER, version, vertex, label);
    const GLuint fs = CompileShader(GL_FRAGMENT_SHADER, version, fragment, label);
    if (vs == 0 || fs == 0) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader deleted while attached lives on until its program goes, so from here the program is
    // the one name left to free, also on the failure path below.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error(std::string("Renderer: the ") + label + " shaders do not link: " + log);
    glDeleteProgram(program);
    return 0;
}

// Grows a stream buffer to hold `bytes` and fills it, orphaning the old storage so the driver
// need not wait for the previous frame.
void Upload(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Growing by at least half keeps a slowly rising count from changing the size every frame:
    // with a capacity of 1000 bytes, a need of 1100 gives 1500, while a need of 4000 gives exactly
    // 4000.
    if (bytes > capacity) capacity = std::max(bytes, capacity + capacity / 2);
    // This runs even when the size is unchanged, as the null data is what discards the old
    // storage. The buffer keeps its name, so vertex arrays that point at it stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// With a buffer bound, OpenGL reads the pointer argument of glVertexAttribPointer as a byte offset
// into that buffer, so the value made here is not an address to read from.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// init() fills these by position, and as they are all GLint the compiler cannot notice a swap:
// keep the order here and the order of the lookups there the same. A name the linked program does
// not use gives -1, which glUniform calls ignore.
struct MeshUniforms {
    GLint viewProjection, shading, emission, rim, roadLine, roadEdge, roadArena, lightDirection, lightColor,
        ambientSky, ambientEquator, ambientGround, cameraPosition, fogMode, fogColor, fogParams;
};

struct SkyUniforms {
    GLint inverseViewProjection, cameraPosition, top, horizon, bottom;
};

// Owns the OpenGL objects it draws with, so its context must be current from init() until the
// destructor has run. init() has to succeed before draw() is called; after that a frame uploads
// its instance data and issues draws, while programs, meshes and vertex arrays stay as they were
// set up.
class GLBackend final : public RenderBackend {
public:
    // Also runs after an init() that failed halfway: names not yet made are still 0, and OpenGL's
    // delete calls skip 0.
    ~GLBackend() override { release(); }

    explicit GLBackend(bool es) : es_(es) {}

    // Builds what stays the same from frame to frame. On false the object is not fit for drawing,
    // but it can be destroyed, which frees whatever was made up to then.
    bool init() {
        const char* version = es_ ? gl_shaders::kEsVersion : gl_shaders::kDesktopVersion;
        meshProgram_ = LinkProgram(version, gl_shaders::kMeshVertex, gl_shaders::kMeshFragment, "mesh");
        skyProgram_ = LinkProgram(version, gl_shaders::kSkyVertex, gl_shaders::kSkyFragment, "sky");
        textProgram_ = LinkProgram(version, gl_shaders::kTextVertex, gl_shaders::kTextFragment, "text");
        if (meshProgram_ == 0 || skyProgram_ == 0 || textProgram_ == 0) return false;

        auto u = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
        mesh_ = {u(meshProgram_, "uViewProjection"), u(meshProgram_, "uShading"),
                 u(meshProgram_, "uEmission"),       u(meshProgram_, "uRim"),
                 u(meshProgram_, "uRoadLine"),       u(meshProgram_, "uRoadEdge"),
                 u(meshProgram_, "uRoadArena"),      u(meshProgram_, "uLightDirection"),
                 u(meshProgram_, "uLightColor"),     u(meshProgram_, "uAmbientSky"),
                 u(meshProgram_, "uAmbientEquator"), u(meshProgram_, "uAmbientGround"),
                 u(meshProgram_, "uCameraPosition"), u(meshProgram_, "uFogMode"),
                 u(meshProgram_, "uFogColor"),       u(meshProgram_, "uFogParams")};
        sky_ = {u(skyProgram_, "uInverseViewProjection"), u(skyProgram_, "uCameraPosition"),
                u(skyProgram_, "uSkyTop"), u(skyProgram_, "uSkyHorizon"), u(skyProgram_, "uSkyBottom")};
        textViewProjection_ = u(textProgram_, "uViewProjection");
        textCameraPosition_ = u(textProgram_, "uCameraPosition");
        textMode_ = u(textProgram_, "uMode");
        textPad_ = u(textProgram_, "uPad");
        textDistancePerCap_ = u(textProgram_, "uDistancePerCap");
        glUseProgram(textProgram_);
        // A sampler's unit is stored in the program, so setting it once is enough; useFont() binds
        // the atlas on the same unit 0. The program must be current for the call, hence the
        // glUseProgram around it.
        glUniform1i(u(textProgram_, "uAtlas"), 0);
        glUseProgram(0);

        // Must come before the mesh loop: uploadMesh() ends by pointing each mesh's instance
        // attributes at this buffer. It has no storage yet; drawMeshes() gives it some before the
        // first draw.
        glGenBuffers(1, &instanceBuffer_);
        for (int i = 0; i < kMeshCount; ++i) uploadMesh(static_cast<MeshId>(i));
        initText();
        // The sky is drawn without vertex attributes, yet a core profile context refuses to draw
        // unless some vertex array is bound.
        glGenVertexArrays(1, &emptyVao_);
        glBindVertexArray(0);

        if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
            Log::Error("Renderer: OpenGL reported error " + std::to_string(error) + " while setting up");
            return false;
        }
        return true;
    }

    const char* name() const override { return es_ ? "OpenGL ES" : "OpenGL"; }
    // Nothing here depends on the window's size: draw() takes the viewport and the overlay's
    // projection from the size in the list.
    void resize(int, int) override {}

    // The order matters. The sky fills the background without touching depth, the meshes then
    // write depth, the world text blends over them while being tested against that depth, and the
    // overlay goes on top of it all. Without a camera the frame is just the clear colour.
    void draw(const DrawList& list) override {
        glViewport(0, 0, list.width, list.height);
        // glClear obeys the depth mask, so with writes off the old depth values would survive into
        // this frame.
        glDepthMask(GL_TRUE);
        glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (list.hasCamera) {
            if (list.drawSky) drawSky(list);
            drawMeshes(list);
            drawText(list);
            drawOverlay(list);
        }
        // Leave the state as OpenGL starts, for whatever draws next (the user interface).
        glBindVertexArray(0);
        glUseProgram(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
    }

    // Reads the back buffer, so it belongs after the frame is drawn and before the window swaps,
    // since a swap may leave the back buffer's contents undefined. Returns false with a logged
    // reason if there is nothing to read or the read fails.
    bool captureFrame(const std::string& pngPath, int width, int height) override {
        if (width <= 0 || height <= 0) {
            Log::Error("Cannot write the screenshot '" + pngPath + "': the window has no size");
            return false;
        }
        const size_t row = static_cast<size_t>(width) * 4;
        std::vector<uint8_t> pixels(row * static_cast<size_t>(height));
        // Only the read's own errors count: on an ES context the interface's backend also sets
        // desktop-only state (polygon mode), which leaves an error that harms nothing.
        for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
        }
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
            Log::Error("Cannot write the screenshot '" + pngPath +
                       "': reading the frame failed (OpenGL error " + std::to_string(error) + ")");
            return false;
        }
        // OpenGL's rows run bottom to top; the image's top to bottom. The frame is opaque.
        std::vector<uint8_t> image(pixels.size());
        // Row y of the image comes from row height - 1 - y of the read: with a height of 3, image
        // row 0 takes row 2, row 1 stays, and row 2 takes row 0.
        for (int y = 0; y < height; ++y)
            std::copy_n(
                pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - y)), row,
                image.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
        // Alpha is every fourth byte, at 3, 7, 11 and so on. Blended text can leave values below
        // 255 there, which would show as see-through spots in the PNG.
        for (size_t i = 3; i < image.size(); i += 4) image[i] = 255;
        return WritePng(pngPath, width, height, image);
    }

private:
    // The vertex array remembers the attribute layout and the index buffer, so binding vao is
    // enough to select the mesh; the two buffer names are kept for release().
    struct GLMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };

    void uploadMesh(MeshId id) {
        const MeshData& data = ProceduralMesh(id);
        GLMesh& m = meshes_[static_cast<size_t>(id)];
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              Offset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              Offset(offsetof(MeshVertex, normal)));
        glGenBuffers(1, &m.indices);
        // This binding is recorded in the bound vertex array, so it must happen while m.vao is
        // bound. That is why drawMeshes() can draw without binding an index buffer itself.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        // The 16-bit size here has to match the GL_UNSIGNED_SHORT passed when drawing, and it
        // limits a mesh to 65536 distinct vertices.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        // Locations 2 to 5 hold the columns of the model matrix and 6 the colour. A divisor of 1
        // moves them on once per instance rather than once per vertex; it is kept in the vertex
        // array, so pointInstances() need not set it again.
        for (GLuint loc = 2; loc <= 6; ++loc) {
            glEnableVertexAttribArray(loc);
            glVertexAttribDivisor(loc, 1);
        }
        pointInstances(0);
    }

    // Points the bound mesh array's instance attributes at instance `first`.
    void pointInstances(uint32_t first) {
        // glVertexAttribPointer captures the buffer bound at that moment, so this bind must come
        // first. The pointers land in whichever vertex array is bound, which the caller has to
        // choose beforehand.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const size_t base = static_cast<size_t>(first) * sizeof(MeshInstance);
        const GLsizei stride = sizeof(MeshInstance);
        // A 4x4 matrix takes four attribute locations of one column each: c = 2 sets location 4,
        // 32 bytes past the start of the model matrix.
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  Offset(base + offsetof(MeshInstance, model) + c * sizeof(glm::vec4)));
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, color)));
    }

    // The text array has no per-vertex data. Its attributes stay the same across a whole glyph, so
    // the vertex number is what tells the corners of a quad apart in the shader.
    void initText() {
        glGenVertexArrays(1, &textVao_);
        glBindVertexArray(textVao_);
        glGenBuffers(1, &glyphBuffer_);
        glBindBuffer(GL_ARRAY_BUFFER, glyphBuffer_);
        const GLsizei stride = sizeof(GlyphInstance);
        // pointGlyphs() repeats these locations, sizes and offsets, so a change to the layout of
        // GlyphInstance has to be made in both places.
        const struct {
            GLuint location;
            GLint size;
            size_t offset;
        } attributes[] = {{0, 3, offsetof(GlyphInstance, origin)}, {1, 3, offsetof(GlyphInstance, right)},
                          {2, 3, offsetof(GlyphInstance, up)},     {3, 4, offsetof(GlyphInstance, rect)},
                          {4, 4, offsetof(GlyphInstance, color)},  {5, 1, offsetof(GlyphInstance, radius)},
                          {6, 4, offsetof(GlyphInstance, uv)}};
        for (const auto& a : attributes) {
            glEnableVertexAttribArray(a.location);
            glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride, Offset(a.offset));
            glVertexAttribDivisor(a.location, 1);
        }
    }

    void drawSky(const DrawList& list) {
        // With the test and the writes both off, the sky covers the frame and the depth buffer
        // keeps its cleared value, so the sky cannot hide a mesh however far away it is.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glUseProgram(skyProgram_);
        // Takes clip-space points back to world space, which together with the camera's position
        // gives a view direction for a point on the screen.
        const glm::mat4 inverse = glm::inverse(list.viewProjection);
        glUniformMatrix4fv(sky_.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
        glUniform3fv(sky_.cameraPosition, 1, glm::value_ptr(list.cameraPosition));
        glUniform3fv(sky_.top, 1, glm::value_ptr(list.skyTop));
        glUniform3fv(sky_.horizon, 1, glm::value_ptr(list.skyHorizon));
        glUniform3fv(sky_.bottom, 1, glm::value_ptr(list.skyBottom));
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // drawText() does not set the mask itself, and drawMeshes() returns early when it has no
        // batches, so it must not be left off here.
        glDepthMask(GL_TRUE);
    }

    void drawMeshes(const DrawList& list) {
        if (list.batches.empty()) return;
        // The instances of the whole frame go up in one upload; the loop below then moves the
        // attributes to each batch's slice instead of uploading per batch.
        Upload(instanceBuffer_, instanceCapacity_, list.instances.data(),
               list.instances.size() * sizeof(MeshInstance));

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        // Meshes wind so that cross(b - a, c - a) points outward, which in this left-handed view
        // is clockwise on screen.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);

        glUseProgram(meshProgram_);
        glUniformMatrix4fv(mesh_.viewProjection, 1, GL_FALSE, glm::value_ptr(list.viewProjection));
        glUniform3fv(mesh_.lightDirection, 1, glm::value_ptr(list.lightDirection));
        glUniform3fv(mesh_.lightColor, 1, glm::value_ptr(list.lightColor));
        glUniform3fv(mesh_.ambientSky, 1, glm::value_ptr(list.ambientSky));
        glUniform3fv(mesh_.ambientEquator, 1, glm::value_ptr(list.ambientEquator));
        glUniform3fv(mesh_.ambientGround, 1, glm::value_ptr(list.ambientGround));
        glUniform3fv(mesh_.cameraPosition, 1, glm::value_ptr(list.cameraPosition));
        // The enum's number goes straight to the shader, so reordering its values would change
        // which fog the shader applies.
        glUniform1i(mesh_.fogMode, static_cast<GLint>(list.fog));
        glUniform3fv(mesh_.fogColor, 1, glm::value_ptr(list.fogColor));
        glUniform3f(mesh_.fogParams, list.fogStart, list.fogEnd, list.fogDensity);

        // The material is read here through a plain pointer, so the materials a list refers to
        // must still exist when it is drawn.
        for (const Batch& b : list.batches) {
            const Material& material = *b.material;
            // The shader's own numbering: 0 for Lit, 2 for Road, and 1 for whatever other kind a
            // material has.
            const int shading = material.shader == ShaderKind::Road  ? 2
                                : material.shader == ShaderKind::Lit ? 0
                                                                     : 1;
            glUniform1i(mesh_.shading, shading);
            // Uniforms keep their value between draws, so emission and rim are set for each batch,
            // with a default when the material gives none. Otherwise a batch would take on the
            // look of the one before it.
            Color emission = Color::Black();
            material.TryGetColor(Material::kEmissionColor, emission);
            glUniform3f(mesh_.emission, emission.r, emission.g, emission.b);
            Color c = Color::Clear();
            material.TryGetColor(Material::kRimColor, c);
            glUniform4f(mesh_.rim, c.r, c.g, c.b, c.a);
            // Batches of other kinds leave the last road's colours in the program; the next road
            // replaces all three before it draws. The variable c is given its default ahead of
            // each lookup, so one property's colour does not carry over to the next.
            if (shading == 2) {
                c = Color::White();
                material.TryGetColor(Material::kLineColor, c);
                glUniform3f(mesh_.roadLine, c.r, c.g, c.b);
                c = Color{0.85f, 0.25f, 0.2f, 1.f};
                material.TryGetColor(Material::kEdgeColor, c);
                glUniform3f(mesh_.roadEdge, c.r, c.g, c.b);
                c = Color{1.f, 0.8f, 0.35f, 1.f};
                material.TryGetColor(Material::kArenaColor, c);
                glUniform3f(mesh_.roadArena, c.r, c.g, c.b);
            }
            const GLMesh& m = meshes_[static_cast<size_t>(b.mesh)];
            // Has to precede pointInstances(), which writes into the bound array; the other way
            // round it would redirect the previous mesh's attributes.
            glBindVertexArray(m.vao);
            pointInstances(b.first);
            // The null pointer means offset 0 in the index buffer that the vertex array recorded,
            // not missing indices.
            glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                    static_cast<GLsizei>(b.count));
        }
    }

    void drawText(const DrawList& list) {
        if (list.glyphs.empty()) return;
        Upload(glyphBuffer_, glyphCapacity_, list.glyphs.data(), list.glyphs.size() * sizeof(GlyphInstance));
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Culling was set up for closed meshes; a flat glyph quad has to show whichever way it
        // winds on the screen.
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(textProgram_);
        glUniformMatrix4fv(textViewProjection_, 1, GL_FALSE, glm::value_ptr(list.viewProjection));
        glUniform3fv(textCameraPosition_, 1, glm::value_ptr(list.cameraPosition));
        // Mode 0 goes with the twelve-vertex draw below, which covers outline and glyph in one
        // call. drawOverlay() uses modes 1 and 2 with six vertices each instead.
        glUniform1i(textMode_, 0);
        useFont(list);
        glBindVertexArray(textVao_);
        pointGlyphs(0);
        // Twelve vertices a glyph: its outline quad, then the glyph quad (see the text shader).
        glDrawArraysInstanced(GL_TRIANGLES, 0, 12, static_cast<GLsizei>(list.glyphs.size()));
    }

    // Points the text array's attributes at glyph `first` of the bound glyph buffer.
    void pointGlyphs(uint32_t first) {
        glBindBuffer(GL_ARRAY_BUFFER, glyphBuffer_);
        const size_t base = static_cast<size_t>(first) * sizeof(GlyphInstance);
        const GLsizei stride = sizeof(GlyphInstance);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(GlyphInstance, origin)));
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(GlyphInstance, right)));
        glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(GlyphInstance, up)));
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(GlyphInstance, rect)));
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(GlyphInstance, color)));
        glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(GlyphInstance, radius)));
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(GlyphInstance, uv)));
    }

    // Makes the scene font's atlas the bound texture (uploaded the first time a font is seen)
    // and tells the text program its measures.
    void useFont(const DrawList& list) {
        // The text program must be current, as the uniforms at the end go to whichever program is
        // in use. The atlas is uploaded again when the list's font differs from the one held. A
        // font with an empty atlas leaves the held texture alone, and texture 0 is bound in its
        // place.
        const SdfFont* font = list.font;
        if (font != nullptr && font != atlasFont_ && !font->atlas().empty()) {
            if (atlasTexture_ == 0) glGenTextures(1, &atlasTexture_);
            glBindTexture(GL_TEXTURE_2D, atlasTexture_);
            // The atlas has one byte a texel and its rows are packed. Under the default alignment
            // of 4, a width of 510 would be read as 512 bytes a row and the image would come out
            // slanted. The default is put back afterwards for other code that uploads textures.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->atlasWidth(), font->atlasHeight(), 0, GL_RED,
                         GL_UNSIGNED_BYTE, font->atlas().data());
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            // There are no mipmaps, and the default minifying filter needs them: without this line
            // the texture would count as incomplete and could not be sampled.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            atlasFont_ = font;
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, font != nullptr && font == atlasFont_ ? atlasTexture_ : 0);
        glUniform1f(textPad_, font != nullptr ? font->pad() : 0.f);
        glUniform1f(textDistancePerCap_, font != nullptr ? font->distancePerCap() : 1.f);
    }

    // The screen overlay over the whole frame, in pixels: each group's outlines before its fills,
    // so one letter's outline never covers its neighbour.
    void drawOverlay(const DrawList& list) {
        if (list.overlay.empty()) return;
        // Reuses the buffer drawText() has just drawn from. That is sound because Upload() gives
        // it new storage, while draws already issued keep the old contents; it also means the
        // world glyphs must be drawn before this point.
        Upload(glyphBuffer_, glyphCapacity_, list.overlay.data(),
               list.overlay.size() * sizeof(GlyphInstance));
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(textProgram_);
        // Maps pixels to clip space with the origin at the bottom left and y upward: at a width of
        // 800, x = 0 goes to -1, 400 to 0 and 800 to 1.
        const glm::mat4 pixels =
            glm::ortho(0.f, static_cast<float>(list.width), 0.f, static_cast<float>(list.height));
        glUniformMatrix4fv(textViewProjection_, 1, GL_FALSE, glm::value_ptr(pixels));
        useFont(list);
        glBindVertexArray(textVao_);
        // Draws the half-open range from first to end, skipping an empty one. The outline pass
        // runs over the entire range before the fill pass starts, and groups without outlines get
        // the fill pass alone.
        const auto group = [&](uint32_t first, uint32_t end, bool outlines) {
            if (end <= first) return;
            pointGlyphs(first);
            if (outlines) {
                glUniform1i(textMode_, 1);
                glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(end - first));
            }
            glUniform1i(textMode_, 2);
            glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(end - first));
        };
        const uint32_t end = static_cast<uint32_t>(list.overlay.size());
        // The overlay is three runs in one array, and with no depth test the later ones cover the
        // earlier. With backingsFirst 40, badgeGlyphsFirst 43 and 60 entries, the runs are 0 to
        // 39, then the backings 40 to 42, then the badge glyphs 43 to 59. The two marks must be in
        // rising order and within the array.
        group(0, list.backingsFirst, true);
        group(list.backingsFirst, list.badgeGlyphsFirst, false);
        group(list.badgeGlyphsFirst, end, true);
        pointGlyphs(0);
        glDepthMask(GL_TRUE);
    }

    // Needs the context to be current. It does not reset the names to 0, so it is meant to run
    // once, from the destructor.
    void release() {
        for (GLMesh& m : meshes_) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vertices);
            glDeleteBuffers(1, &m.indices);
        }
        glDeleteVertexArrays(1, &textVao_);
        glDeleteVertexArrays(1, &emptyVao_);
        glDeleteBuffers(1, &instanceBuffer_);
        glDeleteBuffers(1, &glyphBuffer_);
        glDeleteProgram(meshProgram_);
        glDeleteProgram(skyProgram_);
        glDeleteProgram(textProgram_);
        glDeleteTextures(1, &atlasTexture_);
    }

    bool es_;  // an OpenGL ES context: the shaders take the ES version line
    GLuint meshProgram_ = 0, skyProgram_ = 0, textProgram_ = 0;
    MeshUniforms mesh_{};
    SkyUniforms sky_{};
    GLint textViewProjection_ = -1, textCameraPosition_ = -1, textMode_ = -1, textPad_ = -1,
          textDistancePerCap_ = -1;
    GLuint atlasTexture_ = 0;
    const SdfFont* atlasFont_ = nullptr;  // the font whose atlas atlasTexture_ holds
    std::array<GLMesh, kMeshCount> meshes_{};
    GLuint instanceBuffer_ = 0, glyphBuffer_ = 0, textVao_ = 0, emptyVao_ = 0;
    // Bytes of storage, not numbers of instances. They do not shrink, and the glyph buffer's
    // figure serves both the world text and the overlay.
    size_t instanceCapacity_ = 0, glyphCapacity_ = 0;
};

}  // namespace

// Returns null, after logging why, if there is no current context, the context is too old or
// setting up fails. The context checks come first because every later step makes OpenGL calls.
std::unique_ptr<RenderBackend> CreateGLBackend() {
    if (SDL_GL_GetCurrentContext() == nullptr) {
        Log::Error("Renderer: no OpenGL context is current; the window must create one before the renderer");
        return nullptr;
    }
    const bool es = !epoxy_is_desktop_gl();
    // epoxy gives the version as ten times the major number plus the minor, so 3.3 is 33 and ES
    // 3.0 is 30.
    const int needed = es ? 30 : 33;
    if (epoxy_gl_version() < needed) {
        Log::Error(std::string("Renderer: ") + (es ? "OpenGL ES 3.0" : "OpenGL 3.3") +
                   " is needed, the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                   std::to_string(epoxy_gl_version() % 10));
        return nullptr;
    }
    auto backend = std::make_unique<GLBackend>(es);
    // Returning here destroys the backend, which frees the objects it had made while the context
    // is still current.
    if (!backend->init()) return nullptr;
    // Which driver draws the game: the first line to read in a report from a phone.
    const auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        // glGetString returns null on an error, and building a std::string from null is undefined
        // behaviour.
        return value == nullptr ? std::string("?") : std::string(reinterpret_cast<const char*>(value));
    };
    Log::Info("Renderer: " + text(GL_VERSION) + " (" + text(GL_RENDERER) + ")");
    return backend;
}

}  // namespace engine
