// The stand-in backend: the frame is built on the CPU exactly as for OpenGL and then dropped.

#include "platform/core/log.h"
#include "platform/render/render_backend.h"

namespace engine {

namespace {

class HeadlessBackend final : public RenderBackend {
public:
    const char* name() const override { return "headless"; }
    void resize(int, int) override {}
    void draw(const DrawList&) override {}
    bool captureFrame(const std::string& pngPath, int, int) override {
        Log::Error("Cannot write the screenshot '" + pngPath + "': the headless renderer draws no pixels");
        return false;
    }
};

}  // namespace

std::unique_ptr<RenderBackend> CreateHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

}  // namespace engine
