// The primary pointer and touches as game code reads them, driven by scripted input through
// the input system's event path.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/pointer_capture.h"
#include "platform/input/scripted_input.h"
#include "support/world_fixture.h"

namespace {

using engine::Input;
using engine::TouchPhase;

// Plays scripted gestures through an input system registered with the test world and checks what
// game code reads from the static Input calls. A test queues actions on the script, with
// nextFrame() marking where one frame's batch ends, and step() then plays one batch. Input is read
// after the step, since down, up and phase describe that frame alone. The capture tests put a
// PointerCapture between the events and the game. The last two tests use no fixture: one needs no
// input system to be active, the other calls onInput() itself.
class PointerTest : public testing_support::WorldTest {
protected:
    PointerTest() {
        world.addSystem(&input);
        input.addSource(&script);
        // LeftHalfCapture's limit of 270 is half of this width, so the two change together.
        input.setScreenSize(540, 960);
    }
    engine::InputSystem input;
    engine::ScriptedInput script;
};

TEST_F(PointerTest, PressDragReleaseAcrossFrames) {
    // Two nextFrame() calls in a row leave the third frame empty, which is what makes the touch
    // Stationary. The release carries no position, so the last one, {110, 260}, is reported again.
    script.press({100, 200}).nextFrame().moveTo({110, 260}).nextFrame().nextFrame().release();

    struct Expect {
        bool down, held, up;
        TouchPhase phase;
        glm::vec2 position, delta;
    };
    // One row per step. The delta is measured from the previous frame: {110, 260} minus {100, 200}
    // gives {10, 60}. On the release frame held is already false while up is true.
    const Expect frames[] = {
        {true, true, false, TouchPhase::Began, {100, 200}, {0, 0}},
        {false, true, false, TouchPhase::Moved, {110, 260}, {10, 60}},
        {false, true, false, TouchPhase::Stationary, {110, 260}, {0, 0}},
        {false, false, true, TouchPhase::Ended, {110, 260}, {0, 0}},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(i);
        step();
        const Expect& e = frames[i];
        EXPECT_EQ(Input::GetMouseButtonDown(0), e.down);
        EXPECT_EQ(Input::GetMouseButton(0), e.held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), e.up);
        // The touch is still listed in the frame it ends, so the count is 1 in all four rows.
        ASSERT_EQ(Input::touchCount(), 1);
        const engine::Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.phase, e.phase);
        EXPECT_EQ(t.position, e.position);
        EXPECT_EQ(t.deltaPosition, e.delta);
        EXPECT_EQ(Input::mousePosition(), e.position);
    }
    step();  // The ended touch is gone the frame after.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(PointerTest, PressAndReleaseInOneFrameReportBoth) {
    script.tap({50, 60});
    step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Down and up record what happened during the frame, while held is the state at its end. A
    // quick tap therefore shows as both edges without ever being held.
    EXPECT_FALSE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    // A touch has one phase per frame, so here the later Ended hides Began.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(PointerTest, SeveralMovesInOneFrameAddUp) {
    script.press({0, 0}).nextFrame().moveTo({5, 0}).moveTo({5, 7}).moveTo({9, 7});
    step(2);
    // The three moves add {5, 0}, {0, 7} and {4, 0}, which makes {9, 7} for the frame.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(9, 7));
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(9, 7));
}

TEST_F(PointerTest, CancelEndsThePressWithARelease) {
    script.press({10, 10}).nextFrame().cancel();
    step(2);
    // To the mouse calls a cancel looks like a normal release; the touch phase is what tells them
    // apart.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(PointerTest, CancelAllCancelsEveryHeldPointer) {
    script.press({10, 10}).press({20, 20}, 1).press({30, 30}, 2);
    step();
    // Called between steps, so its effect is read after the next step, where the three touches are
    // still listed one last time.
    input.cancelAll();
    step();
    ASSERT_EQ(Input::touchCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Input::GetTouch(i).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(PointerTest, FirstFingerIsPrimaryAndTouchesKeepPressOrder) {
    // The higher finger id goes down first, so order by press and order by id give different
    // answers.
    script.press({10, 10}, 3).nextFrame().press({20, 20}, 1).nextFrame().release(3).nextFrame();
    step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));  // The second finger is not the primary pointer.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    step();
    // The primary pointer lifted; the finger still down does not become primary mid-gesture.
    ASSERT_EQ(Input::touchCount(), 1);
    // The remaining touch moved from index 1 to index 0 when the other left, so a finger has to be
    // followed by fingerId and not by index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(PointerTest, HoverMovesTheMousePositionWithoutAPress) {
    script.moveTo({300, 400});
    step();
    EXPECT_EQ(Input::mousePosition(), glm::vec2(300, 400));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(PointerTest, StrayEventsAreHarmless) {
    // A release with no press, a second press of a held pointer, an index out of range.
    script.release().nextFrame().press({1, 1}).press({2, 2}).nextFrame();
    step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    step();
    EXPECT_EQ(Input::touchCount(), 1);
    // The second press of a held pointer acts as a move: no second touch appears, and the position
    // becomes {2, 2}.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(2, 2));
    // An index outside the list, too high or negative, gives a touch whose fingerId is -1.
    EXPECT_EQ(Input::GetTouch(5).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(-1).fingerId, -1);
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
}

TEST_F(PointerTest, PressesBeyondThePointerLimitAreIgnored) {
    // There is no nextFrame(), so the presses share one frame, each with its own id. The three
    // past the limit add no touch.
    for (int id = 0; id < static_cast<int>(engine::InputSystem::kMaxPointers) + 3; ++id)
        script.press({static_cast<float>(id), 0.f}, id);
    step();
    EXPECT_EQ(Input::touchCount(), static_cast<int>(engine::InputSystem::kMaxPointers));
}

// A capture that takes presses in the left half of the screen.
class LeftHalfCapture : public engine::PointerCapture {
public:
    // The return value decides who owns the gesture: true keeps it from the game. The counter
    // rises for refused presses too, and x = 270 itself already belongs to the game.
    bool onPress(int, glm::vec2 p) override {
        ++presses;
        return p.x < 270;
    }
    void onCapturedMove(int, glm::vec2) override { ++moves; }
    void onCapturedRelease(int, glm::vec2, bool canceled) override { canceled ? ++cancels : ++releases; }
    int presses = 0, moves = 0, releases = 0, cancels = 0;
};

TEST_F(PointerTest, ACapturedGestureIsHiddenFromGameCode) {
    LeftHalfCapture capture;
    input.setCapture(&capture);
    // The drag leaves the left half at x = 400, yet the gesture stays captured until its release.
    script.press({100, 100}).nextFrame().moveTo({400, 100}).nextFrame().release();
    for (int i = 0; i < 3; ++i) {
        step();
        EXPECT_FALSE(Input::GetMouseButtonDown(0));
        EXPECT_FALSE(Input::GetMouseButton(0));
        EXPECT_FALSE(Input::GetMouseButtonUp(0));
        EXPECT_EQ(Input::touchCount(), 0);
    }
    EXPECT_EQ(capture.moves, 1);
    EXPECT_EQ(capture.releases, 1);

    script.press({400, 100});  // Not taken: reaches the game.
    step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The capture was asked about both presses and took the first one.
    EXPECT_EQ(capture.presses, 2);
    EXPECT_EQ(capture.moves, 1);
    // The capture is a local and the input system belongs to the fixture, which outlives it, so
    // the pointer is cleared before the test body ends.
    input.setCapture(nullptr);
}

TEST_F(PointerTest, CaptureIsDecidedAtPressTimeOnly) {
    LeftHalfCapture capture;
    input.setCapture(&capture);
    // Pressed outside the captured area, then dragged into it: still the game's.
    script.press({400, 100}).nextFrame().moveTo({100, 100}).nextFrame().release();
    step(2);
    EXPECT_TRUE(Input::GetMouseButton(0));
    step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(capture.moves, 0);
    input.setCapture(nullptr);
}

TEST(InputWithoutSystem, ReadsNothing) {
    // A system left active by another test would make the empty readings below meaningless, so the
    // test stops here in that case.
    ASSERT_EQ(engine::InputSystem::active(), nullptr);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(engine::Screen::width(), 0);
}

TEST(ScriptedInputText, LongTextSplitsAtCharacterBoundaries) {
    engine::InputSystem input;
    struct Collect : engine::PointerCapture {
        bool onPress(int, glm::vec2) override { return false; }
        void onCapturedMove(int, glm::vec2) override {}
        void onCapturedRelease(int, glm::vec2, bool) override {}
        void onText(std::string_view t) override {
            text += t;
            ++events;
        }
        std::string text;
        int events = 0;
    } collect;
    // Typed text is handed to the capture's onText, so the collector is installed as a capture to
    // observe it.
    input.setCapture(&collect);
    engine::ScriptedInput script;
    input.addSource(&script);
    std::string text;
    for (int i = 0; i < 20; ++i) text += "\xC3\xA9";  // 20 x 'é', 40 bytes
    script.type(text);
    input.onInput();
    EXPECT_EQ(collect.text, text);
    // The 40 bytes arrive as two text events, which the collector joins again in order of arrival.
    EXPECT_EQ(collect.events, 2);
}

}  // namespace
