#include "flow/throw_bot.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "match/aim_switch_identifer.h"
#include "match/converting_gates.h"
#include "match/level_controller.h"
#include "match/obstacle.h"
#include "match/player_controller.h"
#include "persistence/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "throwing/trajectory.h"

namespace {

// How the launcher turns a drag into an arc (throwing/trajectory.h): a press alone aims this far
// ahead, the arc ends this far below the launcher and its apex stands a seventh of its forward
// reach above it, and the throw falls at this gravity.
constexpr float kRestingReach = 5.f;
constexpr float kEndDrop = 1.8f;
constexpr float kApexShare = 7.f;
constexpr float kGravity = 18.f;

// Where the finger goes down: low in the middle of the play area (screen fractions).
constexpr glm::vec2 kPress{0.5f, 0.12f};
// A pointer farther to the side or up than this is off the play area (screen fractions).
constexpr float kScreenMargin = 0.02f;

// A gate is aimed at above the middle of its frame, so the arc strikes it before its end point
// (where the launcher's line tests, and so the hit marker, stop); the frame is 3.4 wide and high.
constexpr float kGateAimHeight = 2.5f;
constexpr glm::vec3 kGateReach{1.9f, 2.6f, 0.7f};
// An obstacle is aimed at its aim; its head or bar next to the aim takes the hit as well.
constexpr glm::vec3 kObstacleReach{1.4f, 1.4f, 1.4f};
// A target whose aim has moved less than this while watched stands still (units).
constexpr float kStillDistance = 0.2f;

// Targets farther ahead than this are too small on screen to judge.
constexpr float kFarthest = 34.f;
// Room between the crowd's front and a target when the ball arrives, and the crowd's front
// ahead of its leader (units).
constexpr float kArrivalMargin = 1.5f;
constexpr float kCrowdFront = 1.5f;

float Apex(float forward, float maxApex) {
    return std::clamp(std::max(forward, 1.f) / kApexShare, 0.f, maxApex);
}

// Horizontal distance from the launcher at which the arc ending `end` away (its end `forward`
// ahead) passes `rise` above the launcher on its way down; negative when the apex stays below.
float CrossingDistance(float end, float forward, float rise, float maxApex) {
    const float apex = Apex(forward, maxApex);
    if (apex < rise) return -1.f;
    const float up = std::sqrt(apex);
    return end * (up + std::sqrt(apex - rise)) / (up + std::sqrt(apex + kEndDrop));
}

// Seconds a ball flies to an arc's end `forward` ahead.
float FlightSeconds(float forward, float maxApex) {
    const float apex = Apex(forward, maxApex);
    return std::sqrt(2.f * apex / kGravity) + std::sqrt(2.f * (apex + kEndDrop) / kGravity);
}

glm::vec2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

// A finger lands on whole pixels, as a window reports them.
glm::vec2 Pixel(glm::vec2 fraction) {
    return glm::round(fraction * ScreenSize());
}

bool OnScreen(glm::vec3 point) {
    const engine::Camera* camera = engine::Camera::main();
    const glm::vec2 screen = ScreenSize();
    if (camera == nullptr || screen.y <= 0.f) return false;
    const glm::vec4 clip =
        camera->projectionMatrix(screen.x / screen.y) * camera->viewMatrix() * glm::vec4(point, 1.f);
    if (clip.w <= 0.f) return false;
    return std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w;
}

// The colour an aim shows (slot 1 of its renderer): false when it shows none.
bool ShownColour(const engine::MeshRenderer* aim, bool& green) {
    if (aim == nullptr || !aim->isActiveAndEnabled()) return false;
    const auto& materials = aim->sharedMaterials();
    if (materials.size() < 2 || !materials[1]) return false;
    const engine::Color colour = materials[1]->color;
    green = colour.g > colour.r;
    return true;
}

}  // namespace

ThrowBot::ThrowBot(float skill, uint64_t seed)
    : skill_(std::clamp(skill, 0.f, 1.f)), random_(seed ^ 0x5be0cd19137e2179ull) {}

float ThrowBot::uniform() {
    // splitmix64: the bot's own stream, the same on every machine.
    uint64_t z = (random_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

float ThrowBot::gaussian() {
    const float u = std::max(uniform(), 1e-7f);
    const float v = uniform();
    return std::sqrt(-2.f * std::log(u)) * std::cos(6.2831853f * v);
}

void ThrowBot::Watch::reset(engine::ObjectId target) {
    id = target;
    count = 0;
    next = 0;
}

void ThrowBot::Watch::add(double t, glm::vec3 p) {
    at[next] = p;
    when[next] = t;
    next = (next + 1) % kSamples;
    count = std::min(count + 1, kSamples);
}

bool ThrowBot::Watch::predict(double t, glm::vec3& out) const {
    if (count == 0) return false;
    // Standing still (a gate, a resting obstacle): where it is.
    float moved = 0.f;
    for (size_t i = 1; i < count; ++i) moved = std::max(moved, glm::distance(point(i), point(0)));
    if (moved < kStillDistance) {
        out = point(0);
        return true;
    }
    // A swing: the time between its last two turns at the far end (the largest z) is its period.
    double turns[2] = {0.0, 0.0};
    int found = 0;
    for (size_t i = 1; i + 1 < count && found < 2; ++i)
        if (point(i).z > point(i - 1).z && point(i).z >= point(i + 1).z) turns[found++] = time(i);
    if (found < 2) return false;
    const double period = turns[0] - turns[1];
    if (period <= 0.0) return false;
    // The same moment one or more swings ago, which must have been watched.
    double back = t;
    while (back > time(0)) back -= period;
    if (back < time(count - 1)) return false;
    size_t best = 0;
    for (size_t i = 1; i < count; ++i)
        if (std::abs(time(i) - back) < std::abs(time(best) - back)) best = i;
    out = point(best);
    return true;
}

bool ThrowBot::aimPoint(const Trajectory& launcher, const Target& target, glm::vec3& out) {
    if (watch_.id != target.id) watch_.reset(target.id);
    const double now = engine::Time::time();
    if (watch_.count == 0 || watch_.time(0) < now) watch_.add(now, target.point);
    const float ahead = target.point.z - launcher.transform().position().z;
    // The ball leaves a few frames from now, when the finger has dragged and let go.
    const double lead = (kDragFrames + kSettleFrames + 2) * engine::Time::deltaTime();
    return watch_.predict(now + lead + FlightSeconds(ahead, launcher.Maxhieght), out);
}

bool ThrowBot::remembered(engine::ObjectId id, double now) const {
    for (const Memory& m : memory_)
        if (m.id == id && now < m.until) return true;
    return false;
}

void ThrowBot::remember(engine::ObjectId id, double until) {
    memory_[nextMemory_] = Memory{id, until};
    nextMemory_ = (nextMemory_ + 1) % kRemembered;
}

bool ThrowBot::dragFor(const Trajectory& launcher, glm::vec3 point, glm::vec2& pixel) const {
    const glm::vec3 to = point - launcher.transform().position();
    if (to.z <= 0.f) return false;
    const float across = std::sqrt(to.x * to.x + to.z * to.z);
    const float bearing = std::atan2(to.x, to.z);
    const float forwardShare = std::cos(bearing);
    const float maxApex = launcher.Maxhieght;
    // The arc's end distance whose descent passes the target: the crossing grows with it.
    float lo = 0.5f, hi = 80.f;
    if (CrossingDistance(hi, hi * forwardShare, to.y, maxApex) < across) return false;
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (lo + hi);
        (CrossingDistance(mid, mid * forwardShare, to.y, maxApex) < across ? lo : hi) = mid;
    }
    const float vertical = 2.f * launcher.MaxForward * launcher.moveSpeedVertical;
    const float horizontal = launcher.moveSpeedHorizontal * 180.f;
    if (vertical <= 0.f || horizontal <= 0.f) return false;
    // The launcher reads the drag from the press, plus the resting reach a press alone aims at.
    const glm::vec2 drag(glm::degrees(bearing) / horizontal, hi / vertical);
    const glm::vec2 at = kPress + drag - glm::vec2(0.f, kRestingReach / launcher.MaxForward);
    if (at.x < kScreenMargin || at.x > 1.f - kScreenMargin || at.y > 1.f - kScreenMargin) return false;
    pixel = Pixel(at);
    return true;
}

bool ThrowBot::chooseTarget(const Trajectory& launcher, engine::ObjectId only, Target& out) {
    const LevelController* level = LevelController::Instance.get();
    const PlayerController* crowd = level != nullptr ? level->PlayerController.get() : nullptr;
    if (crowd == nullptr) return false;
    const glm::vec3 from = launcher.transform().position();
    const float speed = crowd->MovementSpeed;
    const double now = engine::Time::time();
    bool found = false;
    float nearest = kFarthest;

    auto consider = [&](engine::ObjectId id, glm::vec3 point, glm::vec3 reach) {
        const float ahead = point.z - from.z;
        if (only ? id != only : ahead >= nearest || remembered(id, now)) return;
        if (ahead <= 0.f || !OnScreen(point)) return;
        // The ball has to get there before the crowd does (a target being aimed at is followed
        // to the throw).
        const float crowdReaches = ahead + (from.z - crowd->transform().position().z) - kCrowdFront;
        if (!only && crowdReaches - kArrivalMargin < speed * FlightSeconds(ahead, launcher.Maxhieght)) return;
        glm::vec2 pixel;
        if (!dragFor(launcher, point, pixel)) return;
        nearest = ahead;
        out = Target{id, point, reach};
        found = true;
    };

    engine::World& world = engine::World::current();
    gates_.clear();
    world.FindObjectsOfType(gates_);
    for (ConvertingGates* gate : gates_) {
        // A tutorial's gate (tagged for the tutorial, not as an aim) is the tutorial's business.
        bool green = false;
        if (!gate->gameObject().CompareTag("Aim") || !ShownColour(gate->AimRenderer.get(), green)) continue;
        const glm::vec3 root = gate->transform().position();
        const bool ownLane = root.x < 0.f;
        // Red in its own lane turns green for it; green in the opponent's turns red for the opponent.
        if (ownLane == green) continue;
        consider(gate->gameObject().id(), root + glm::vec3(0.f, kGateAimHeight, 0.f), kGateReach);
    }
    switchAims_.clear();
    world.FindObjectsOfType(switchAims_);
    for (AimSwitchIdentifer* aim : switchAims_) {
        // A double switch's aim over its own lane shows red while that lane holds the negative
        // gate; a hit turns the pair and gives it the positive one.
        bool green = false;
        if (!aim->gameObject().CompareTag("Aim") || !ShownColour(aim->AimRenderer.get(), green)) continue;
        const glm::vec3 over = aim->transform().position();
        if (over.x >= 0.f || green) continue;
        consider(aim->gameObject().id(), glm::vec3(over.x, kGateAimHeight, over.z), kGateReach);
    }
    obstacles_.clear();
    world.FindObjectsOfType(obstacles_);
    for (Obstacle* obstacle : obstacles_) {
        const engine::MeshRenderer* aim = obstacle->Aim.get();
        bool green = false;
        if (!ShownColour(aim, green) || !aim->gameObject().CompareTag("Aim")) continue;
        const glm::vec3 point = aim->transform().position();
        // Harmful (red) in its own lane.
        if (point.x >= 0.f || green) continue;
        consider(obstacle->gameObject().id(), point, kObstacleReach);
    }
    return found;
}

bool ThrowBot::blocked(const Trajectory& launcher, const Target& target) const {
    const engine::Transform* marker = launcher.targetOnHit.get();
    if (marker == nullptr || !marker->gameObject().activeInHierarchy()) return false;
    const glm::vec3 off = glm::abs(marker->position() - target.point);
    return off.x > target.reach.x || off.y > target.reach.y || off.z > target.reach.z;
}

void ThrowBot::beforeFrame(uint64_t, engine::ScriptedInput& pointer) {
    if (skill_ <= 0.f || !pointer.idle()) return;
    const LevelController* level = LevelController::Instance.get();
    const PlayerController* crowd = level != nullptr ? level->PlayerController.get() : nullptr;
    const Trajectory* launcher = crowd != nullptr ? crowd->TrajectoryLauncher.get() : nullptr;
    if (launcher == nullptr) return;
    const double now = engine::Time::time();
    // Follows the target as the crowd runs (and a hammer swings): the finger moves with it.
    auto track = [&] {
        Target again;
        glm::vec3 point;
        glm::vec2 pixel;
        if (!chooseTarget(*launcher, target_.id, again)) return;
        target_ = again;
        if (aimPoint(*launcher, target_, point) && dragFor(*launcher, point, pixel)) aim_ = pixel;
    };
    // Throwing opens a moment after the tap to play; a press before would aim nothing.
    if (playingSince_ < 0.0) playingSince_ = now;
    if (now - playingSince_ < kFirstLookSeconds) return;

    switch (step_) {
        case Step::Looking: {
            Target target;
            if (!chooseTarget(*launcher, {}, target)) {
                seen_ = {};
                return;
            }
            // A new target takes a moment to notice, longer at lower skill.
            if (target.id != seen_) {
                seen_ = target.id;
                seenAt_ = now;
            }
            glm::vec3 point;
            const bool ready = aimPoint(*launcher, target, point);
            if (!ready || now - seenAt_ < 0.15 + 0.85 * (1.0 - skill_)) return;
            glm::vec2 pixel;
            if (!dragFor(*launcher, point, pixel)) return;
            target_ = target;
            aim_ = pixel;
            press_ = Pixel(kPress);
            const float slip = kSlipPixels * (1.f - skill_) * ScreenSize().y / 960.f;
            // One draw a statement: the order in which a call's arguments are evaluated is the
            // compiler's choice (GCC takes them last to first on x86-64, first to last on ARM),
            // so two draws in one call would swap the axes between the two. y is drawn first.
            const float slipY = gaussian();
            const float slipX = gaussian();
            slip_ = glm::round(glm::vec2(slipX, slipY) * slip);
            pointer.press(press_).nextFrame();
            step_ = Step::Dragging;
            stepFrames_ = 0;
            return;
        }
        case Step::Dragging: {
            track();
            ++stepFrames_;
            const float t = std::min(1.f, static_cast<float>(stepFrames_) / kDragFrames);
            pointer.moveTo(glm::round(press_ + (aim_ - press_) * t)).nextFrame();
            if (stepFrames_ >= kDragFrames) {
                step_ = Step::Holding;
                stepFrames_ = 0;
                holdingSince_ = now;
            }
            return;
        }
        case Step::Holding: {
            track();
            ++stepFrames_;
            const bool settled = stepFrames_ > kSettleFrames;
            // Something on the arc short of the target (a member of a crowd, another gate):
            // wait a moment for the way to clear, then throw all the same.
            if (settled && (!blocked(*launcher, target_) || now - holdingSince_ > kBlockedSeconds)) {
                pointer.moveTo(aim_ + slip_).nextFrame();
                step_ = Step::Letting;
            } else {
                pointer.moveTo(aim_).nextFrame();
            }
            return;
        }
        case Step::Letting:
            pointer.release().nextFrame();
            ++throws_;
            remember(target_.id, now + kRetrySeconds);
            step_ = Step::Looking;
            seen_ = {};
            return;
    }
}

void ThrowBot::stop(engine::ScriptedInput& pointer) {
    if (step_ != Step::Looking) pointer.release().nextFrame();
    step_ = Step::Looking;
    seen_ = {};
    memory_ = {};
    watch_.reset({});
    playingSince_ = -1.0;
}
