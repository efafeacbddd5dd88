#include "platform/app/window.h"
#include "platform/input/input_system.h"

namespace engine {

namespace {

class HeadlessWindow final : public Window {
public:
    HeadlessWindow(int width, int height) : width_(width), height_(height) {}
    bool headless() const override { return true; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool pumpEvents(InputSystem& input) override {
        input.setScreenSize(width_, height_);
        return false;
    }
    bool closeRequested() const override { return false; }
    void present() override {}

private:
    int width_;
    int height_;
};

}  // namespace

std::unique_ptr<Window> CreateHeadlessWindow(int width, int height) {
    return std::make_unique<HeadlessWindow>(width, height);
}

}  // namespace engine
