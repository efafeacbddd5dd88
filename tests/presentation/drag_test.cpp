// The drag remapper: which axes the finger drives, the offset it broadcasts in each touch phase,
// and the error for an index outside a 3-vector.
#include "presentation/drag.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/data/reflect.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "vec_expect.h"

namespace {

using kit_test::ExpectNear;

// Plays scripted touches through an InputSystem and checks the offsets that Drag broadcasts. The
// script is queued first, then each world step consumes one scripted frame and the listener added
// in drag() appends to received. Because frame() empties received before stepping, a test sees the
// broadcasts of that single step. The last test calls RemapToAxes directly, without a world.
constexpr float kFrame = 0.02f;

class DragTest : public kit_test::KitTest {
protected:
    DragTest() {
        world.addSystem(&input);
        input.addSource(&script);
        input.setScreenSize(540, 960);
    }
    // The input system is a member of this class and dies before the world of the base class, so
    // the world has to let go of it here.
    ~DragTest() override { world.removeSystem(&input); }

    // A Drag on `axis` whose broadcasts land in `received`; `axis` is set as authored data is.
    Drag* drag(Drag::Axis axis) {
        // Axis and listener are in place before EndBuild, because Drag takes up its axis on
        // enabling and ignores a later write until it is enabled again.
        world.BeginBuild();
        auto* d = world.CreateGameObject("Drag")->AddComponent<Drag>();
        setAxis(*d, axis);
        d->OnDrag.Add([this](glm::vec3 offset) { received.push_back(offset); });
        world.EndBuild();
        return d;
    }
    // Writes the field through its reflected address; the cast holds only while _useAxis has the
    // type Drag::Axis.
    static void setAxis(Drag& d, Drag::Axis axis) {
        const engine::TypeInfo* type = engine::TypeRegistry::get().find("Drag");
        *static_cast<Drag::Axis*>(type->findField("_useAxis")->address(&d)) = axis;
    }
    void frame() {
        received.clear();
        step(1, kFrame);
    }

    engine::InputSystem input;
    engine::ScriptedInput script;
    std::vector<glm::vec3> received;
};

TEST_F(DragTest, EachAxisChoiceRoutesHorizontalAndVerticalMovement) {
    struct Case {
        Drag::Axis axis;
        glm::vec3 offset;  // for a finger moving (+20, +10) px in 0.02 s at sensitivity 0.05
    };
    using A = Drag::Axis;
    // The first letter takes the horizontal movement and the second the vertical: 20 * 0.05 * 0.02
    // = 0.02 and 10 * 0.05 * 0.02 = 0.01, so YX puts 0.02 on y and 0.01 on x. A single letter
    // drops the vertical part.
    const Case cases[] = {
        {A::X, {0.02f, 0.f, 0.f}},    {A::Y, {0.f, 0.02f, 0.f}},    {A::Z, {0.f, 0.f, 0.02f}},
        {A::XY, {0.02f, 0.01f, 0.f}}, {A::XZ, {0.02f, 0.f, 0.01f}}, {A::YZ, {0.f, 0.02f, 0.01f}},
        {A::YX, {0.01f, 0.02f, 0.f}}, {A::ZX, {0.01f, 0.f, 0.02f}}, {A::ZY, {0.f, 0.01f, 0.02f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        Drag* d = drag(c.axis);
        script.press({100, 100}).nextFrame().moveTo({120, 110}).nextFrame().release().nextFrame();
        frame();
        frame();
        ASSERT_EQ(received.size(), 1u);
        ExpectNear(received[0], c.offset);
        // Plays the release, so the next case starts without a finger down.
        frame();
        engine::Destroy(&d->gameObject());
        step(1, kFrame);
    }
}

TEST_F(DragTest, TheOffsetIsBroadcastEveryFrameUntilTheFingerMovesAgainOrLifts) {
    drag(Drag::Axis::XZ);
    script.press({100, 100}).nextFrame().moveTo({120, 110}).nextFrame(2).release().nextFrame();
    frame();  // began
    ExpectNear(received.at(0), {0.f, 0.f, 0.f});
    frame();  // moved
    ExpectNear(received.at(0), {0.02f, 0.f, 0.01f});
    frame();  // stationary: the last offset again
    ExpectNear(received.at(0), {0.02f, 0.f, 0.01f});
    frame();  // ended
    ExpectNear(received.at(0), {0.f, 0.f, 0.f});
    frame();  // no touch: still broadcast
    ASSERT_EQ(received.size(), 1u);
    ExpectNear(received[0], {0.f, 0.f, 0.f});
}

TEST_F(DragTest, ACancelledTouchLeavesTheLastOffsetInPlace) {
    drag(Drag::Axis::X);
    script.press({100, 100}).nextFrame().moveTo({120, 110}).nextFrame().cancel().nextFrame();
    // Press, move and cancel take these three steps; the frame after them has no touch and still
    // repeats 0.02, where a release would have reset it to zero.
    step(3, kFrame);
    frame();
    ASSERT_EQ(received.size(), 1u);
    ExpectNear(received[0], {0.02f, 0.f, 0.f});
}

TEST_F(DragTest, AChangedAxisTakesEffectAtTheNextEnabling) {
    Drag* d = drag(Drag::Axis::X);
    setAxis(*d, Drag::Axis::Y);
    script.press({100, 100}).nextFrame().moveTo({120, 110}).nextFrame();
    step(1, kFrame);
    frame();
    ExpectNear(received.at(0), {0.02f, 0.f, 0.f});
    d->setEnabled(false);
    d->setEnabled(true);
    script.moveTo({140, 120}).nextFrame();
    frame();
    ExpectNear(received.at(0), {0.f, 0.02f, 0.f});
}

TEST(RemapToAxes, IndicesOutsideAVector3AreRejected) {
    // Entry i names the target axis of input component i: 20 goes to z, 10 to x, and y, which no
    // entry names, stays 0.
    ExpectNear(RemapToAxes({2, 0}, {20.f, 10.f, 0.f}), {10.f, 0.f, 20.f});
    ExpectNear(RemapToAxes({}, {20.f, 10.f, 0.f}), {0.f, 0.f, 0.f});
    // The last list holds valid axes but has four entries, one more than a 3-vector has
    // components.
    const std::vector<int> bad[] = {{3}, {0, -1}, {0, 1, 2, 0}};
    for (const std::vector<int>& indices : bad) {
        try {
            RemapToAxes(indices, {1.f, 2.f, 3.f});
            ADD_FAILURE() << "accepted " << indices.size() << " indices";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Invalid Vector3 index!");
        }
    }
}

}  // namespace
