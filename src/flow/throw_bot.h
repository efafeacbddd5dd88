#pragma once
// The bot's throwing arm: while the crowds run it picks a target a player would pick from what
// is on screen and throws at it through the pointer, as a finger does: it presses low on the
// play area, drags to the point that lands the ball on the target, holds while the arc's dots
// settle and releases.
//
// What it goes by is what a player sees: the targets' aims and their colours (a red aim in its
// own lane: a negative converting gate, a harmful obstacle or a double switch that gives its lane
// the negative gate; a green aim on a converting gate in the opponent's lane), where they and its own crowd
// stand, and the hit marker the launcher draws where the arc strikes something first (a throw whose arc
// strikes something short of the target waits for the way to clear). The drag for a target comes from how the
// launcher turns a drag into an arc, the feel a player learns (its sensitivities are the player's own
// settings); it never reads a gate's or an obstacle's state.
//
// Skill runs from 0 (never throws) to 1 (aims as well as the launcher allows). Below 1 the bot
// sees a new target later and its finger slips as it lets go: the release point is off by a
// normally distributed error of kSlipPixels × (1 − skill) pixels (one standard deviation, each
// axis), drawn from the bot's own seeded source. At the default 0.6 it misses about a third of
// its aims, as a player who has just finished the tutorial does (docs/levels.md, The bot).

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/object.h"
#include "platform/input/scripted_input.h"

class AimSwitchIdentifer;
class ConvertingGates;
class Obstacle;
class Trajectory;

class ThrowBot {
public:
    // One standard deviation of the release slip at skill 0, in pixels of a 960-pixel-high screen.
    static constexpr float kSlipPixels = 70.f;

    ThrowBot(float skill, uint64_t seed);

    // Before a frame of play (the crowds running, throwing open): queue pointer actions.
    void beforeFrame(uint64_t frame, engine::ScriptedInput& pointer);
    // Lets go of an aim that is held (throwing has closed, a tutorial holds the crowds) and
    // forgets the targets it watched. Does nothing more when called again.
    void stop(engine::ScriptedInput& pointer);

    float skill() const { return skill_; }
    int throws() const { return throws_; }

    // A target as the bot sees it: where to aim, and how near the hit marker must show to it.
    struct Target {
        engine::ObjectId id;
        glm::vec3 point{0.f};
        glm::vec3 reach{0.f};  // half extents of the box around `point` the marker may show in
    };

private:
    enum class Step { Looking, Dragging, Holding, Letting };

    static constexpr int kDragFrames = 6;    // from the press to the aim
    static constexpr int kSettleFrames = 2;  // the dots show a move two frames later
    static constexpr double kBlockedSeconds = 0.6;
    static constexpr double kRetrySeconds = 1.6;  // before a target missed is tried again
    static constexpr size_t kRemembered = 8;
    static constexpr double kFirstLookSeconds = 0.6;  // after the crowds start

    // The nearest target worth a throw now; with `only`, that target wherever it stands, while
    // it is still worth one.
    bool chooseTarget(const Trajectory& launcher, engine::ObjectId only, Target& out);
    bool remembered(engine::ObjectId id, double now) const;
    void remember(engine::ObjectId id, double now);
    // The pointer position (pixels) whose drag from the press lands the ball at `point`; false
    // when the launcher cannot reach it.
    bool dragFor(const Trajectory& launcher, glm::vec3 point, glm::vec2& pixel) const;
    // The hit marker shows short of the target.
    bool blocked(const Trajectory& launcher, const Target& target) const;
    float gaussian();
    float uniform();

    // What the bot has watched of one target: its aim's positions over the last seconds. A
    // swinging hammer comes back to where it was one swing ago, so its place when a ball arrives
    // is read from the swing before; the bot waits until it has watched a whole swing.
    struct Watch {
        static constexpr size_t kSamples = 300;  // 5 s at 60 frames a second
        engine::ObjectId id;
        std::array<glm::vec3, kSamples> at{};
        std::array<double, kSamples> when{};
        size_t count = 0;
        size_t next = 0;

        void reset(engine::ObjectId target);
        void add(double time, glm::vec3 point);
        // The sample `back` places before the latest (0: the latest).
        glm::vec3 point(size_t back) const { return at[(next + kSamples - 1 - back) % kSamples]; }
        double time(size_t back) const { return when[(next + kSamples - 1 - back) % kSamples]; }
        // Where the target will be at `time`: false while that cannot be told yet.
        bool predict(double time, glm::vec3& out) const;
    };
    // The point to aim at for `target` now: where it will be when the ball gets there.
    bool aimPoint(const Trajectory& launcher, const Target& target, glm::vec3& out);

    float skill_;
    uint64_t random_;
    Step step_ = Step::Looking;
    Target target_;
    engine::ObjectId seen_;  // the target being noticed
    double seenAt_ = 0.0;
    double playingSince_ = -1.0;
    double holdingSince_ = 0.0;
    int stepFrames_ = 0;
    glm::vec2 press_{0.f};
    glm::vec2 aim_{0.f};
    glm::vec2 slip_{0.f};
    int throws_ = 0;

    struct Memory {
        engine::ObjectId id;
        double until = 0.0;
    };
    std::array<Memory, kRemembered> memory_{};
    size_t nextMemory_ = 0;
    Watch watch_;
    std::vector<ConvertingGates*> gates_;
    std::vector<AimSwitchIdentifer*> switchAims_;
    std::vector<Obstacle*> obstacles_;
};
