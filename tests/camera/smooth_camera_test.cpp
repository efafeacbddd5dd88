// The camera rig: the start on row 0, selection by announced player state (the last matching row
// wins, unnamed states change nothing), the chosen update moment, listening while disabled and
// unsubscribing when destroyed.
#include "camera/player_movement.h"
#include "camera_fixture.h"

namespace {

using camera_test::CameraTest;

// Records every tick it is given.
class RecordingState : public BaseCameraState {
public:
    void UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                      float deltaTime) override {
        ++calls;
        lastDt = deltaTime;
        lastTarget = target;
        lastCamera = &camera;
        lastPivot = pivot;
        // The x is copied during the tick because the target keeps moving afterwards; reading it
        // later through lastTarget could not tell when in the frame the tick ran. With a null
        // target the old value stays.
        if (target != nullptr) targetSeenX = target->position().x;
    }
    int calls = 0;
    float lastDt = 0.f;
    float targetSeenX = 0.f;
    engine::Transform* lastTarget = nullptr;
    engine::Transform* lastCamera = nullptr;
    engine::Transform* lastPivot = nullptr;
};

// Moves the target one unit along x in every frame's update.
class TargetMover : public engine::Script {
public:
    // Must be set before the first frame, since Update uses it without a null check.
    engine::Transform* target = nullptr;
    void Update() override { target->setPosition(target->position() + glm::vec3(1, 0, 0)); }
};

class SmoothCameraTest : public CameraTest {
protected:
    std::shared_ptr<RecordingState> Recorder() { return engine::CreateAsset<RecordingState>(); }
    // Assigns the authored field directly instead of calling PlayerState(), which is the call that
    // announces a state to the rig.
    PlayerMovement& Player(PlayerState authored) {
        auto* movement = world.CreateGameObject("Movement")->AddComponent<PlayerMovement>();
        movement->playerState = authored;
        return *movement;
    }
};

TEST_F(SmoothCameraTest, StartsOnRowZeroThenTheLastRowNamingEachAnnouncedState) {
    auto a = Recorder(), b = Recorder(), c = Recorder(), d = Recorder();
    // Two rows name Running, so the test can tell a last match (c) from a first match (b).
    // Complete on row 0 differs from the authored Running state, which separates starting on row 0
    // from starting on the matching row.
    SmoothCamera& smooth = BuildRig({{a, PlayerState::Complete},
                                     {b, PlayerState::Running},
                                     {c, PlayerState::Running},
                                     {d, PlayerState::Fail}});
    PlayerMovement& movement = Player(PlayerState::Running);
    int heard = 0;
    // The event is static and outlives the test, while the lambda refers to the local counter. The
    // token must therefore be removed before the test returns, or a later announcement would write
    // to a dead variable.
    const auto token = PlayerMovement::OnPlayerStateChange->Add([&](PlayerState) { ++heard; });

    step();
    EXPECT_EQ(smooth.cameraState, a) << "row 0, not the row of the authored state";
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(a->lastTarget, target);
    EXPECT_EQ(a->lastCamera, rig);
    EXPECT_EQ(a->lastPivot, pivot);

    struct Write {
        PlayerState state;
        std::shared_ptr<RecordingState> active;
    };
    // No row names MainMenu, so c has to stay active after it. The second Fail changes nothing in
    // the selection but still has to be announced.
    const Write writes[] = {{PlayerState::Running, c},
                            {PlayerState::MainMenu, c},
                            {PlayerState::Fail, d},
                            {PlayerState::Fail, d}};
    int expectedHeard = 0;
    for (const Write& w : writes) {
        movement.PlayerState(w.state);
        // The count is compared straight after the write with no frame between, so listeners have
        // to be called inside PlayerState() itself.
        EXPECT_EQ(++expectedHeard, heard) << "every write notifies, also of the same state";
        EXPECT_EQ(movement.PlayerState(), w.state);
        EXPECT_EQ(smooth.cameraState, w.active) << static_cast<int>(w.state);
    }
    step();
    // All four writes happened between two frames, so only the last selection gets a tick; being
    // selected for a moment does not tick b or c.
    EXPECT_EQ(d->calls, 1);
    EXPECT_EQ(b->calls + c->calls, 0);
    PlayerMovement::OnPlayerStateChange->Remove(token);
}

TEST_F(SmoothCameraTest, TicksOnlyInTheChosenUpdateMomentWithItsStep) {
    struct Case {
        UpdateType type;
        int calls;    // over two frames of 0.05 s
        float dt;     // the step each tick receives
        float seenX;  // where the target was at the last tick; it moves 1 per frame update
    };
    // Two frames of 0.05 s make 0.1 s, which holds five physics steps of 0.02 s. The last of those
    // runs before the second frame's update and sees the target at 1, while an after-frame tick
    // sees both moves, 2. For EveryFrame the -1 skips the position check, because rig and mover
    // share the same update moment and the test does not fix which goes first.
    for (const Case c :
         {Case{UpdateType::PhysicsStep, 5, 0.02f, 1.f}, Case{UpdateType::AfterFrame, 2, 0.05f, 2.f},
          Case{UpdateType::EveryFrame, 2, 0.05f, -1.f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        world.Clear();
        auto recorder = Recorder();
        BuildRig({{recorder, PlayerState::MainMenu}}, c.type);
        world.CreateGameObject("Mover")->AddComponent<TargetMover>()->target = target;
        step(2, 0.05f);
        EXPECT_EQ(recorder->calls, c.calls);
        EXPECT_FLOAT_EQ(recorder->lastDt, c.dt);
        if (c.seenX >= 0.f) {
            EXPECT_FLOAT_EQ(recorder->targetSeenX, c.seenX);
        }
    }
}

TEST_F(SmoothCameraTest, FindsTheTargetByTagUnlessAutoFindIsOff) {
    for (const bool autoFind : {true, false}) {
        SCOPED_TRACE(autoFind);
        world.Clear();
        auto recorder = Recorder();
        SmoothCamera& smooth = BuildRig({{recorder, PlayerState::MainMenu}});
        engine::Transform* authored = &world.CreateGameObject("Authored")->transform();
        smooth.autoFindPlayer = autoFind;
        // Both settings get an authored target, and it is set before the first step, when the rig
        // starts. Auto-find has to replace it with the tagged player; without auto-find it has to
        // survive, even though a tagged player exists.
        smooth.target = authored;
        step();
        EXPECT_EQ(recorder->lastTarget, autoFind ? target : authored);
    }
}

TEST_F(SmoothCameraTest, DisabledRigStillSwitchesAndADestroyedRigStopsListening) {
    // The event is shared by the whole process, so the test compares against a baseline instead of
    // assuming that nobody else listens.
    const size_t listenersBefore = PlayerMovement::OnPlayerStateChange->size();
    auto a = Recorder(), b = Recorder();
    SmoothCamera& smooth = BuildRig({{a, PlayerState::MainMenu}, {b, PlayerState::Running}});
    PlayerMovement& movement = Player(PlayerState::MainMenu);
    step();
    EXPECT_EQ(PlayerMovement::OnPlayerStateChange->size(), listenersBefore + 1);

    smooth.setEnabled(false);
    movement.PlayerState(PlayerState::Running);
    EXPECT_EQ(smooth.cameraState, b);
    step();
    // The single call is a's tick from the step before the rig was disabled; b was selected
    // afterwards and has none.
    EXPECT_EQ(a->calls + b->calls, 1) << "no ticks while disabled";

    world.Destroy(&smooth.gameObject());
    step();
    // Counted after a step, so that the destruction has been carried out; a subscription left
    // behind would keep the count one higher.
    EXPECT_EQ(PlayerMovement::OnPlayerStateChange->size(), listenersBefore);
    movement.PlayerState(PlayerState::MainMenu);  // reaches no destroyed rig
}

TEST_F(SmoothCameraTest, AnEmptyTableOrARowWithoutBehaviourLeavesTheRigStill) {
    for (const bool emptyTable : {true, false}) {
        SCOPED_TRACE(emptyTable);
        world.Clear();
        std::vector<CameraStateInfo> rows;
        // The row matches the Running state announced below but has no behaviour, so both the
        // start on row 0 and the later selection meet a null behaviour. The empty table covers
        // having no row 0 at all.
        if (!emptyTable) rows.push_back({nullptr, PlayerState::Running});
        BuildRig(std::move(rows));
        PlayerMovement& movement = Player(PlayerState::MainMenu);
        // Placed off the origin so that a rig reset to its default position would be noticed.
        rig->setPosition({1, 2, 3});
        step();
        movement.PlayerState(PlayerState::Running);
        step();
        EXPECT_EQ(rig->position(), glm::vec3(1, 2, 3));
    }
}

}  // namespace
