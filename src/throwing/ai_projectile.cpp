#include "throwing/ai_projectile.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/data/reflect.h"
#include "throwing/ball.h"
#include "throwing/throw_tally.h"

namespace {
// Degrees to radians, as a single-precision constant.
constexpr float kDegToRad = 0.017453292f;
}  // namespace

void AIProjectile::ChechAim() {
    if (AllAims.empty()) return;
    StartCoroutine(ThrowBall());
    // The routine reads Target only after its first wait.
    engine::GameObject* first = AllAims.front().get();
    Target = first != nullptr ? &first->transform() : nullptr;
    AllAims.clear();
}

engine::Routine AIProjectile::ThrowBall() {
    co_await engine::WaitForSeconds{0.1f};
    IsBallThrowed = true;
    if (!Projectile) co_return;
    if (!Target) {
        // The target went away before the throw: the ball stays in hand, ready for another.
        IsBallThrowed = false;
        co_return;
    }

    Projectile->SetParent(nullptr, true);
    if (Ball* thrown = Projectile->gameObject().GetComponent<Ball>()) ThrowTally::Thrown(*thrown);
    const float R = engine::math::Distance(Projectile->position(), Target->position());
    const float theta = firingAngle * kDegToRad;
    const float g = gravity;
    const float v = std::sqrt(R / (std::sin(2.f * theta) / g));
    const float Vx = v * std::cos(theta);
    const float Vy = v * std::sin(theta);
    const float flightTime = R / Vx;
    Projectile->LookAt(Target->position(), engine::math::kUp);

    // The arc is flown in the ball's own axes: forward toward the target, up tilted with it.
    // Each frame moves the ball along the arc itself (the rise over dt under a falling vertical
    // speed includes the g dt² / 2 term), and the last frame flies only the time that is left,
    // so the flight lasts flightTime and ends on the target, whatever the frame times.
    float elapsed = 0.f;
    while (elapsed < flightTime) {
        engine::Transform* ball = Projectile.get();
        if (ball == nullptr) co_return;
        const float left = flightTime - elapsed;
        const float dt = std::min(engine::Time::deltaTime(), left);
        ball->Translate({0.f, (Vy - g * elapsed) * dt - 0.5f * g * dt * dt, Vx * dt}, engine::Space::Self);
        elapsed = dt < left ? elapsed + dt : flightTime;
        co_await engine::NextFrame{};
    }
    // Another throw routine on the same ball may be flying it too: only the first to land
    // prepares the next ball; one that finds Projectile already empty ends, even when both land
    // in the same frame.
    if (!Projectile) co_return;
    Projectile = nullptr;
    StartCoroutine(InstantiateBall(0.5f));
}

engine::Routine AIProjectile::InstantiateBall(float delay) {
    co_await engine::WaitForSeconds{delay};
    Projectile = nullptr;
    IsBallThrowed = false;
    engine::GameObject* ball = engine::Instantiate(*BallPrefabe);
    ball->transform().SetPositionAndRotation(InstantiatPos->position(), glm::quat(1.f, 0.f, 0.f, 0.f));
    Projectile = &ball->transform();
    ball->transform().SetParent(&transform(), true);
    if (Ball* thrown = ball->GetComponent<Ball>()) thrown->aiProjectile = this;
}

// The thrower's routines are started by code, never by name.
void AIProjectile::Declare(engine::TypeBuilder<AIProjectile>& type) {
    type.name("AIProjectile")
        .FIELD(IsBallThrowed)
        .FIELD(IsCanDetected)
        .FIELD(Target)
        .FIELD(firingAngle)
        .FIELD(gravity)
        .FIELD(BallPrefabe)
        .required()
        .FIELD(InstantiatPos)
        .required()
        .FIELD(Projectile)
        .FIELD(AllAims)
        .METHOD(ChechAim);
}
