// Spinning about an own axis and numbering children by a name pattern.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "presentation/child_rename.h"
#include "presentation/object_rotator.h"
#include "support/world_fixture.h"

namespace {

using ObjectHelpersTest = testing_support::WorldTest;

// Checks two small helpers by their visible results: the rotation ObjectRotator reaches after a
// number of steps, and the names ChildRename gives to children. The rotator works through world
// steps, while the renaming happens directly in RenameAll. Here 64 steps of 1/64 s add up to
// exactly one second, so a speed of 90 gives a quarter turn.
TEST_F(ObjectHelpersTest, ObjectRotatorTurnsAboutItsOwnAxisAtItsSpeed) {
    auto* rotator = world.CreateGameObject("Spinner")->AddComponent<ObjectRotator>();
    rotator->transform().setEulerAngles({90.f, 0.f, 0.f});  // own z now points down
    rotator->_axis = ObjectRotator::Axis::Z;
    rotator->Speed = 90.f;
    step(64, 1.f / 64.f);
    // The spin stands on the right, so it applies about the tilted object's own z; swapped, it
    // would turn about the world's z.
    const glm::quat expected = engine::math::Euler(90.f, 0.f, 0.f) * engine::math::AngleAxis(90.f, {0, 0, 1});
    EXPECT_LT(engine::math::Angle(rotator->transform().rotation(), expected), 0.01f)
        << "a quarter turn in one second about the own z axis";

    rotator->_axis = static_cast<ObjectRotator::Axis>(7);
    step(8, 1.f / 64.f);
    EXPECT_LT(engine::math::Angle(rotator->transform().rotation(), expected), 0.01f)
        << "no such axis: no turn";
}

TEST_F(ObjectHelpersTest, ChildRenameNumbersChildrenInOrderWithTheChosenWidth) {
    struct Case {
        std::string pattern;
        ChildRename::Zeros zeros;
        std::vector<std::string> names;  // of children 1, 2, 10
    };
    using Z = ChildRename::Zeros;
    // The number replaces each %d, padded to the chosen width: with Two_Zero child 10 becomes 010,
    // with One_Zero it stays 10. A pattern without %d gives all children the same name.
    const Case cases[] = {
        {"Level %d", Z::Non_Zero, {"Level 1", "Level 2", "Level 10"}},
        {"Level %d", Z::One_Zero, {"Level 01", "Level 02", "Level 10"}},
        {"Level %d", Z::Two_Zero, {"Level 001", "Level 002", "Level 010"}},
        {"%d-%d", Z::Non_Zero, {"1-1", "2-2", "10-10"}},
        {"Stage", Z::One_Zero, {"Stage", "Stage", "Stage"}},
    };
    engine::GameObject* parent = world.CreateGameObject("Levels");
    for (int i = 0; i < 10; ++i) world.CreateGameObject("child", &parent->transform());
    auto* rename = parent->AddComponent<ChildRename>();
    EXPECT_EQ(rename->Name, "Level %d");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        rename->Name = c.pattern;
        rename->zeros = c.zeros;
        rename->RenameAll();
        // Numbering starts at 1, so indices 0, 1 and 9 hold children 1, 2 and 10.
        const auto& children = parent->transform().children();
        EXPECT_EQ(children[0]->gameObject().name(), c.names[0]);
        EXPECT_EQ(children[1]->gameObject().name(), c.names[1]);
        EXPECT_EQ(children[9]->gameObject().name(), c.names[2]);
    }
}

}  // namespace
