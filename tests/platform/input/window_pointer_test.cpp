// The window's mouse and a script of pointer actions (tests and the --autoplay bot) reach the
// game as the same events: a press, a drag and a release made with SDL's mouse events on a
// window (SDL's "dummy" video driver, no display needed) and the same gesture scripted at the
// same whole pixels give the input system equal events, frame by frame, and the same pointer
// state.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/input/sdl_event_pump.h"
#include "support/world_fixture.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// One frame of a gesture: the pointer's action and where (pixels, origin lower-left).
struct Action {
    engine::PointerAction action;
    glm::vec2 at;
};
// A throw as a finger makes it: down low in the middle, up and to the right over a few frames,
// up; the frames between moves are left empty.
const std::vector<Action> kGesture = {
    {engine::PointerAction::Press, {270, 115}},   {engine::PointerAction::Move, {281, 190}},
    {engine::PointerAction::Move, {292, 265}},    {engine::PointerAction::Move, {303, 340}},
    {engine::PointerAction::Release, {303, 340}},
};

struct Frame {
    std::vector<engine::InputEvent> events;
    bool down, held, up;
    glm::vec2 position;
};

class WindowPointerTest : public testing_support::WorldTest {
protected:
    WindowPointerTest() {
        world.addSystem(&input);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            window = SDL_CreateWindow("pointer", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    }
    ~WindowPointerTest() override {
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ::unsetenv("SDL_VIDEODRIVER");
    }

    Frame latch() {
        step();
        return Frame{input.frameEvents(), engine::Input::GetMouseButtonDown(0),
                     engine::Input::GetMouseButton(0), engine::Input::GetMouseButtonUp(0),
                     engine::Input::mousePosition()};
    }

    // The gesture through SDL's event queue, as the window's mouse delivers it (y down).
    std::vector<Frame> throughTheWindow() {
        engine::SdlEventPump pump(SDL_GetWindowID(window));
        input.addSource(&pump);
        std::vector<Frame> frames;
        for (const Action& a : kGesture) {
            SDL_Event e{};
            const int x = static_cast<int>(a.at.x), y = kHeight - static_cast<int>(a.at.y);
            if (a.action == engine::PointerAction::Move) {
                e.type = SDL_MOUSEMOTION;
                e.motion.windowID = SDL_GetWindowID(window);
                e.motion.x = x;
                e.motion.y = y;
            } else {
                e.type = a.action == engine::PointerAction::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.windowID = SDL_GetWindowID(window);
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = x;
                e.button.y = y;
            }
            SDL_PushEvent(&e);
            frames.push_back(latch());
            frames.push_back(latch());
        }
        input.removeSource(&pump);
        return frames;
    }

    std::vector<Frame> scripted() {
        engine::ScriptedInput script;
        input.addSource(&script);
        std::vector<Frame> frames;
        for (const Action& a : kGesture) {
            if (a.action == engine::PointerAction::Press) script.press(a.at);
            if (a.action == engine::PointerAction::Move) script.moveTo(a.at);
            if (a.action == engine::PointerAction::Release) script.release();
            script.nextFrame(2);
            frames.push_back(latch());
            frames.push_back(latch());
        }
        input.removeSource(&script);
        return frames;
    }

    engine::InputSystem input;
    SDL_Window* window = nullptr;
};

TEST_F(WindowPointerTest, TheWindowsMouseAndAScriptGiveTheSameEvents) {
    if (window == nullptr) GTEST_SKIP() << "SDL has no dummy video driver here: " << SDL_GetError();
    const std::vector<Frame> mouse = throughTheWindow();
    const std::vector<Frame> script = scripted();
    ASSERT_EQ(mouse.size(), script.size());
    int pointerEvents = 0;
    for (size_t i = 0; i < mouse.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(mouse[i].events.size(), script[i].events.size());
        for (size_t j = 0; j < mouse[i].events.size(); ++j) {
            const engine::InputEvent &m = mouse[i].events[j], &s = script[i].events[j];
            EXPECT_EQ(m.kind, engine::InputEvent::Kind::Pointer);
            EXPECT_EQ(m.kind, s.kind);
            EXPECT_EQ(m.action, s.action);
            EXPECT_EQ(m.pointerId, s.pointerId);
            EXPECT_EQ(m.position, s.position);
            ++pointerEvents;
        }
        EXPECT_EQ(mouse[i].down, script[i].down);
        EXPECT_EQ(mouse[i].held, script[i].held);
        EXPECT_EQ(mouse[i].up, script[i].up);
        EXPECT_EQ(mouse[i].position, script[i].position);
    }
    EXPECT_EQ(pointerEvents, static_cast<int>(kGesture.size())) << "every action arrived, once";
}

}  // namespace
