#pragma once
// The transform-steering half of the game's `Utility` kit: each call turns, spins or places a
// transform by one small step, so callers call it once per tick. The turning calls read the
// engine's current time step themselves (the frame step, or the fixed step inside a physics
// step); their `speed` is a rate per second, so the blend factor is step x speed, clamped to
// [0, 1]. They keep no state: all memory of the motion is in the transforms.
//
// `Utility` is a namespace rather than a class so that its numeric and text half can live in a
// header of its own, and callers include only the half they use.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Transform;
class RectTransform;
}  // namespace engine

namespace Utility {

// The axis flattened out of a direction, the axis that spins, or the direction a bar fills.
enum class Axis : int { X = 0, Y = 1, Z = 2 };

// Turns `trans` toward `target` along the direction between them with its `axis` component
// removed, then by the Euler offset `offset`. Holds still while that direction is (almost) zero,
// e.g. with axis Y when the target is straight above or below.
void LookAt(engine::Transform& trans, const engine::Transform& target, glm::vec3 offset, float speed,
            Axis axis);
// Turns `trans` toward the point `target` along the flattened direction. Unlike the form above
// it turns on however short a direction, and holds still only when it is exactly zero.
void LookAt(engine::Transform& trans, glm::vec3 target, float speed, Axis axis);
// Turns `trans` toward the rotation `target`.
void LookAt(engine::Transform& trans, glm::quat target, float speed);

// Turns `trans` toward `target`'s world rotation followed by the Euler offset `offset`.
void FollowRotation(engine::Transform& trans, const engine::Transform& target, glm::vec3 offset, float speed);

// Spins `trans` about one local axis at `speed` degrees per second; the other two local Euler
// angles stay as the engine reports them. The spun angle is kept as the C remainder of the sum
// by 360, so it may be negative. An axis outside X..Z does nothing.
void ObjectRotator(engine::Transform& trans, float speed, Axis axis);
// Spins about one axis like the form above, but the two other Euler angles come from `offset`,
// and for X and Y the spun angle is added to the offset's angle of that axis (for Z it is not),
// so the offset is added again on every call.
void ObjectRotator(engine::Transform& trans, float speed, Axis axis, glm::vec3 offset);

// Places `edgeRect` at the filled end of a bar whose fill image is `fillAmountImage`: along the
// fill axis at size x fillAmount - endMargin, keeping its other coordinate, with z 0. The axis Z
// does nothing.
void FollowAnchoredPosition(engine::RectTransform& edgeRect, float fillAmount,
                            const engine::RectTransform& fillAmountImage, float endMargin, Axis axis);

}  // namespace Utility
