#pragma once
// The player's throwing arm, on an object that travels with the player's crowd leader; its own
// world position is the launch point. While the player holds the screen, the drag turns and
// pushes an invisible target, the arc's apex height follows the target's distance, and every
// frame the predicted parabola is drawn with pooled dots and line-cast segment by segment: the
// first contact cuts the row and shows the hit marker there. On release the waiting ball is
// launched with the velocity that carries it to the target, the aim resets and a new ball waits
// at once. A first contact on the opposing crowd's layer makes the launched ball home in on it.
//
// Pointer positions are read as screen fractions: pixels divided by the screen's width and
// height, so (0, 0) is the lower-left corner and (1, 1) the upper-right one.

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/declare.h"
#include "platform/physics/raycast_hit.h"

class Points;
class PointsPool;

class Trajectory : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<Trajectory>& type);

    // The launch that carries a ball from the launcher to the target.
    struct LaunchData {
        LaunchData(glm::vec3 initVel, float timeToTarget) : initVel(initVel), timeToTarget(timeToTarget) {}
        const glm::vec3 initVel;   // launch velocity (units / s)
        const float timeToTarget;  // flight time from the launcher to the target (s)
    };

    // The physics layer the opposing crowd's members stand on.
    static constexpr int kOpponentLayer = 18;

    engine::Ref<engine::Transform> PlayerController;   // new waiting balls are placed under it
    engine::Ref<engine::Transform> target;             // the aim point, where the path ends
    engine::Ref<engine::Transform> targetParent;       // the aim's pivot, made at the first run
    engine::Ref<engine::Transform> targetOnHit;        // the hit marker at the path's contact
    int rayMask = 0;                                   // layers the path is tested against
    float moveSpeedHorizontal = 0.f;                   // turning sensitivity
    float moveSpeedVertical = 0.f;                     // reach sensitivity
    engine::Ref<engine::GameObject> projectilePrefab;  // the player's ball template
    engine::Ref<PointsPool> pointsPool;
    int numPoints = 0;                              // dots in a path
    std::vector<engine::Ref<Points>> points;        // the path's dots, in the order taken from the pool
    float hieght = 1.f / 7.f;                       // apex height of the arc above the launcher
    float Maxhieght = 4.5f;                         // upper bound of hieght
    float MaxForward = 30.f;                        // scale from drag to reach
    float gravity = -18.f;                          // vertical acceleration of the throw (units / s²)
    engine::Ref<engine::GameObject> PreviousPoint;  // the dot placed last
    bool canDraw = true;  // the path is drawn and the aim follows the pointer (only while a finger is down)
    engine::Ref<engine::GameObject> projectile;  // the ball waiting at the launcher

    void Start() override;
    void Update() override;

    // Creates a new waiting ball at the launcher, riding under PlayerController.
    void InstantiatBall();
    // Reloads the tuning values from the game manager, and passes the crowds' speed and the
    // opponent's throwing distance on.
    void UpdateProjectileValues();

private:
    static void Show(const engine::Ref<engine::Transform>& marker, bool shown);
    bool throwingAllowed() const;
    LaunchData CalculateLaunchData() const;
    void Launch();
    void DrawPath();
    // Line-casts one segment of the path; true on a contact.
    bool DrawRaycast(glm::vec3 previous, glm::vec3 current);
    void ResetInputPositions();
    void Reset();
    // The aim: turns and pushes the target by the drag since the press, and sets the apex height.
    void ArcMovement();

    glm::vec2 previousvalue{0.f};       // reference pointer position of the drag (screen fractions)
    glm::vec2 currentvalue{0.f};        // latest pointer position (screen fractions)
    float defaultTargetDistnace = 5.f;  // resting distance of the target ahead of the launcher
    bool IsOpponentDetect = false;      // the latest path's first contact was an opposing member
    engine::RaycastHit hit;             // the latest segment test
};
