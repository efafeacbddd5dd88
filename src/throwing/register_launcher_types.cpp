#include "throwing/register_launcher_types.h"

#include "platform/data/reflect.h"
#include "throwing/ai_projectile.h"
#include "throwing/aim_triggered.h"
#include "throwing/trajectory.h"
#include "throwing/trajectory_dot_pool.h"

// The fields data holds, in their authored order. The launcher's run-time state (the pivot it
// makes, its dots, the last dot placed, the waiting ball, the drag positions, the last hit) and
// the detector's latest rolls start from their defaults in every copy. The thrower's routines are
// started by code, never by name.
void RegisterLauncherTypes() {
    auto& r = engine::TypeRegistry::get();

    r.component<Trajectory>("Trajectory")
        .field<&Trajectory::PlayerController>("PlayerController")
        .field<&Trajectory::target>("target")
        .required()
        .field<&Trajectory::targetOnHit>("targetOnHit")
        .required()
        .field<&Trajectory::rayMask>("rayMask")
        .field<&Trajectory::moveSpeedHorizontal>("moveSpeedHorizontal")
        .field<&Trajectory::moveSpeedVertical>("moveSpeedVertical")
        .field<&Trajectory::projectilePrefab>("projectilePrefab")
        .required()
        .field<&Trajectory::pointsPool>("pointsPool")
        .required()
        .field<&Trajectory::numPoints>("numPoints")
        .count()
        .field<&Trajectory::hieght>("hieght")
        .field<&Trajectory::Maxhieght>("Maxhieght")
        .field<&Trajectory::MaxForward>("MaxForward")
        .field<&Trajectory::gravity>("gravity")
        .field<&Trajectory::canDraw>("canDraw")
        .field<&Trajectory::IsOpponentDetect>("IsOpponentDetect")
        .method<&Trajectory::InstantiatBall>("InstantiatBall")
        .method<&Trajectory::UpdateProjectileValues>("UpdateProjectileValues");

    using Aim = AimTriggered;
    r.enumeration<Aim::HitPriority>("AimTriggered.HitPriority", {{"Easy", Aim::HitPriority::Easy},
                                                                 {"Normal", Aim::HitPriority::Normal},
                                                                 {"Hard", Aim::HitPriority::Hard},
                                                                 {"MoreHard", Aim::HitPriority::MoreHard}});
    r.enumeration<Aim::MadnessPriority>("AimTriggered.MadnessPriority",
                                        {{"Easy", Aim::MadnessPriority::Easy},
                                         {"Normal", Aim::MadnessPriority::Normal},
                                         {"Hard", Aim::MadnessPriority::Hard},
                                         {"MoreHard", Aim::MadnessPriority::MoreHard}});
    r.component<Aim>("AimTriggered")
        .field<&Aim::aiProjectile>("aiProjectile")
        .required()
        .field<&Aim::MaxFar>("MaxFar")
        .field<&Aim::Speed>("Speed")
        .field<&Aim::DistanceToThrow>("DistanceToThrow")
        .field<&Aim::_hitPriority>("_hitPriority")
        .field<&Aim::_madnessPriority>("_madnessPriority")
        .method<&Aim::CalculateHitPriority>("CalculateHitPriority")
        .method<&Aim::CalculateMadnessPriority>("CalculateMadnessPriority")
        .method<&Aim::DetectAims>("DetectAims");

    r.component<AIProjectile>("AIProjectile")
        .field<&AIProjectile::IsBallThrowed>("IsBallThrowed")
        .field<&AIProjectile::IsCanDetected>("IsCanDetected")
        .field<&AIProjectile::Target>("Target")
        .field<&AIProjectile::firingAngle>("firingAngle")
        .field<&AIProjectile::gravity>("gravity")
        .field<&AIProjectile::BallPrefabe>("BallPrefabe")
        .required()
        .field<&AIProjectile::InstantiatPos>("InstantiatPos")
        .required()
        .field<&AIProjectile::Projectile>("Projectile")
        .field<&AIProjectile::AllAims>("AllAims")
        .method<&AIProjectile::ChechAim>("ChechAim");
}
