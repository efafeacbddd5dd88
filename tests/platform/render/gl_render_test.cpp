// The OpenGL backend on a real context: desktop OpenGL 3.3 core, and OpenGL ES 3.0 as a phone has
// (Mesa provides both), where the same shaders build with the ES version line. Without a display
// the test runs itself again under a virtual X server (xvfb-run) and takes that run's verdict; it
// is skipped where Xvfb is not installed and under an emulator.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_label.h"
#include "render_fixture.h"
#include "support/emulation.h"

namespace {

using engine::Color;
using engine::MeshKind;

bool onPath(const std::string& program) {
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

// Runs the current test alone in this executable under xvfb-run and reports that run's outcome
// as this test's: a failure with the child's output, a skip with its reason, else a pass.
void RunCurrentTestUnderXvfb() {
    if (!onPath("xvfb-run"))
        GTEST_SKIP() << "no display and xvfb-run is not installed (scripts/install-deps installs it); "
                        "set DISPLAY to test the OpenGL renderer";
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test.test_suite_name()) + "." + test.name();
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path output =
        std::filesystem::temp_directory_path() / ("laneclash_gl_test_" + std::to_string(::getpid()) + ".txt");
    const std::string command = "xvfb-run -a -s '-screen 0 640x480x24' '" + self.string() +
                                "' --gtest_filter='" + name + "' > '" + output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream log;
    log << std::ifstream(output).rdbuf();
    std::filesystem::remove(output);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "under xvfb-run:\n" << log.str();
    if (log.str().find("[  SKIPPED ]") != std::string::npos) GTEST_SKIP() << "under xvfb-run:\n" << log.str();
    ASSERT_NE(log.str().find("[  PASSED  ] 1 test"), std::string::npos) << "under xvfb-run:\n" << log.str();
}

enum class Context { OpenGL33Core, OpenGLES30 };

void PrintTo(Context context, std::ostream* out) {
    *out << (context == Context::OpenGLES30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core");
}

class GLRenderTest : public testing_support::WorldTest, public testing::WithParamInterface<Context> {
protected:
    void SetUp() override {
        if (const std::string emulator = testing_support::Emulator(); !emulator.empty())
            GTEST_SKIP() << "running under " << emulator
                         << ": xvfb-run would start this program natively, so the OpenGL tests run in the "
                            "host's build";
        if (const char* display = std::getenv("DISPLAY"); display == nullptr || *display == 0) {
            ranUnderXvfb_ = true;
            RunCurrentTestUnderXvfb();
            return;
        }
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        const bool es = GetParam() == Context::OpenGLES30;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("render test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                                   kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        context_ = SDL_GL_CreateContext(window_);
        ASSERT_NE(context_, nullptr) << SDL_GetError();
        SDL_GL_MakeCurrent(window_, context_);
        // The context is of the kind asked for: an ES context's version begins "OpenGL ES".
        using GetString = const unsigned char* (*)(unsigned);
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        ASSERT_NE(getString, nullptr);
        const std::string version = reinterpret_cast<const char*>(getString(0x1F02 /* GL_VERSION */));
        ASSERT_EQ(version.rfind("OpenGL ES", 0) == 0, es) << version;
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        renderer_ = engine::Renderer::createGL(w, h);
        ASSERT_NE(renderer_, nullptr) << "the shaders build for this context";
        EXPECT_STREQ(renderer_->backendName(), es ? "OpenGL ES" : "OpenGL");
        world.addSystem(renderer_.get());
    }

    void TearDown() override {
        if (renderer_) world.removeSystem(renderer_.get());
        renderer_.reset();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    static constexpr int kWidth = 320, kHeight = 240;
    bool ranUnderXvfb_ = false;  // The test ran in a child process; nothing to do here.
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};

TEST_P(GLRenderTest, DrawsTheSceneAndWritesAScreenshot) {
    if (ranUnderXvfb_) return;
    engine::RenderSettings::ResetToDefaults();
    engine::RenderSettings::active().fog = true;
    engine::RenderSettings::active().fogMode = engine::FogMode::Linear;
    engine::RenderSettings::active().fogStartDistance = 20.f;
    engine::RenderSettings::active().fogEndDistance = 80.f;
    const Color fog{0.6f, 0.55f, 0.7f, 1};
    engine::RenderSettings::active().fogColor = fog;

    engine::GameObject* eye = world.CreateGameObject("Main Camera");
    eye->setTag("MainCamera");
    eye->transform().setPosition({0, 3, -8});
    eye->transform().LookAt(glm::vec3{0, 1, 0});
    eye->AddComponent<engine::Camera>();
    engine::GameObject* sun = world.CreateGameObject("Sun");
    sun->transform().setEulerAngles({50, 30, 0});
    sun->AddComponent<engine::Light>();

    auto material = [](Color c) {
        auto m = engine::CreateAsset<engine::Material>();
        m->color = c;
        return m;
    };
    auto red = material({0.9f, 0.1f, 0.1f, 1}), ground = material({0.3f, 0.7f, 0.3f, 1});
    auto add = [&](MeshKind kind, const engine::AssetRef<engine::Material>& m, glm::vec3 at) {
        engine::GameObject* o = world.CreateGameObject("Thing");
        o->transform().setPosition(at);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->mesh = kind;
        r->setSharedMaterials({m});
        return r;
    };
    // Far enough for its far end to disappear into the fog.
    add(MeshKind::Plane, ground, {0, 0, 0})->transform().setLocalScale({20, 1, 40});
    for (int i = 0; i < 5; ++i)
        add(MeshKind::Figure, red, {-2.f + static_cast<float>(i), 0, 0})
            ->setFigureMotion(i == 4 ? engine::FigureMotion::Dance : engine::FigureMotion::Run,
                              0.2f * static_cast<float>(i));
    add(MeshKind::Box, red, {3, 0.5f, 2});
    add(MeshKind::Sphere, ground, {-3, 0.5f, 2});
    engine::GameObject* sign = world.CreateGameObject("Sign");
    sign->transform().setPosition({0, 3, 0});
    sign->AddComponent<engine::TextLabel>()->setText("+10");
    engine::GameObject* confetti = world.CreateGameObject("Confetti");
    confetti->transform().setPosition({0, 2, 0});
    confetti->AddComponent<engine::ParticleSystem>();

    step(2);
    const engine::RenderStats& stats = renderer_->stats();
    EXPECT_GT(stats.drawCalls, 3);

    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("laneclash_render_test_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer_->captureFrame(file.string()));

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, renderer_->width());
    EXPECT_EQ(h, renderer_->height());
    auto at = [&](int x, int yFromTop) {
        const unsigned char* p = pixels + 4 * (static_cast<size_t>(yFromTop) * static_cast<size_t>(w) + x);
        return Color{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1};
    };
    auto near = [](const Color& a, const Color& b) {
        return std::abs(a.r - b.r) < 0.04f && std::abs(a.g - b.g) < 0.04f && std::abs(a.b - b.b) < 0.04f;
    };
    std::set<uint32_t> colours;
    int reddish = 0;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = pixels + 4 * i;
        colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        if (p[0] > 2 * p[1] && p[0] > 2 * p[2] && p[0] > 60) ++reddish;
    }
    // Up the left edge: the near ground is green and unfogged, the far ground the fog's colour,
    // and above it the sky, blue at the top.
    const Color nearGround = at(2, h - 1), top = at(2, 0);
    bool fogged = false;
    for (int y = h - 1; y >= 0; --y) fogged = fogged || near(at(2, y), fog);
    stbi_image_free(pixels);
    std::filesystem::remove(file);
    // Sky gradient, lit faces and the figures: far from a blank frame.
    EXPECT_GT(colours.size(), 50u);
    EXPECT_GT(reddish, w * h / 200) << "the red figures are on screen";
    EXPECT_GT(nearGround.g, nearGround.r + 0.2f) << "the ground in front is green";
    EXPECT_TRUE(fogged) << "the far ground fades into the fog";
    EXPECT_GT(top.b, top.r + 0.2f) << "the sky overhead is blue";
}

INSTANTIATE_TEST_SUITE_P(Contexts, GLRenderTest, testing::Values(Context::OpenGL33Core, Context::OpenGLES30),
                         [](const testing::TestParamInfo<Context>& info) {
                             return info.param == Context::OpenGLES30 ? "OpenGLES30" : "OpenGL33Core";
                         });

}  // namespace
