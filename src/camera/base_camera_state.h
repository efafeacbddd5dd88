#pragma once
// The base of every camera behaviour: a shared data asset that the camera rig runs once per tick
// to move and turn the rig, ease its pivot toward `PosOffset`, and blend the camera's field of
// view. Its working values (the cached camera, the last field of view) live in the asset, so
// every rig using one asset shares them, and offsets written at run time change the loaded asset
// only, not its file.

#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class BaseCameraState : public engine::Asset {
public:
    static void Declare(engine::TypeBuilder<BaseCameraState>& type);

    // One tick: `target` is the followed object (may be absent), `camera` the rig transform that
    // the behaviour moves and turns, `pivot` the rig's child whose local position eases toward
    // PosOffset (may be absent), `deltaTime` the tick's time step (s).
    virtual void UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                              float deltaTime) = 0;
    // Debug drawing hook for an editor; this game has none, so nothing calls it.
    virtual void DrawDebugShapes() {}

    glm::vec3 PosOffset() const { return posOffset; }
    void PosOffset(glm::vec3 value) { posOffset = value; }
    // Euler degrees.
    glm::vec3 LookOffset() const { return lookOffset; }
    void LookOffset(glm::vec3 value) { lookOffset = value; }

protected:
    // Blends the field of view of the first camera on `camera` or beneath it (found once and
    // cached) toward deafultFOV, or toward targetFOV while changeFOV is set, by the rate times the
    // engine's current time step. Does nothing while there is no such camera.
    virtual void UpdateFOV(engine::Transform& camera);

    // The pivot's local position eased toward posOffset by followSpeed x dt; no pivot, no ease.
    void EasePivot(engine::Transform* pivot, float followSpeed, float dt) const;
    // The rig's world position eased toward `goal` by followSpeed x dt.
    static void FollowPosition(engine::Transform& rig, glm::vec3 goal, float followSpeed, float dt);

    float deafultFOV = 60.f;  // degrees, the goal while changeFOV is false
    bool changeFOV = false;
    float targetFOV = 90.f;             // degrees, the goal while changeFOV is true
    float fOVChangeSpeed = 0.25f;       // per second, toward targetFOV
    float defaultFOVChangeSpeed = 1.f;  // per second, toward deafultFOV
    glm::vec3 posOffset{0.f};           // the pivot's local goal
    glm::vec3 lookOffset{0.f};          // Euler degrees

    engine::Ref<engine::Camera> cam;
    float currentFOV = 0.f;

private:
};
