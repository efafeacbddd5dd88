#include "platform/render/figure_pose.h"

#include <cmath>

namespace engine {

namespace {

// Proportions (world units at scale 1).
constexpr float kHipY = 0.85f;
constexpr float kHipX = 0.11f;
constexpr float kLegLength = 0.85f;
constexpr float kLegThickness = 0.17f;
constexpr glm::vec3 kTorsoSize{0.42f, 0.62f, 0.24f};
constexpr float kHeadDiameter = 0.34f;
constexpr float kNeckGap = 0.03f;
constexpr float kShoulderHeight = 0.57f;  // above the hip, along the torso
constexpr float kShoulderX = 0.28f;
constexpr float kArmLength = 0.62f;
constexpr float kArmThickness = 0.13f;

constexpr float kTwoPi = 6.28318530718f;

// Angles of one pose, degrees. Swing turns about X (positive sends the limb's end backward, as
// a rotation about X takes -Y toward -Z); side turns about Z (positive sends it toward +X).
struct Angles {
    float bob = 0.f;   // lift of the whole body
    float lean = 0.f;  // torso pitch forward about the hips
    float leftArmSwing = 0.f, rightArmSwing = 0.f;
    float leftArmSide = -5.f, rightArmSide = 5.f;
    float leftLegSwing = 0.f, rightLegSwing = 0.f;
    float leftLegSide = 0.f, rightLegSide = 0.f;
};

Angles AnglesFor(FigureMotion motion, float t) {
    const float phase = kTwoPi * t;
    const float s = std::sin(phase);
    Angles a;
    switch (motion) {
        case FigureMotion::Run:
            // Left leg forward at a quarter cycle, right leg forward at three quarters; each arm
            // swings with the opposite leg.
            a.leftLegSwing = -40.f * s;
            a.rightLegSwing = 40.f * s;
            a.leftArmSwing = 45.f * s;
            a.rightArmSwing = -45.f * s;
            a.lean = 10.f;
            a.bob = 0.05f * (1.f - std::fabs(s));
            break;
        case FigureMotion::Dance:
            a.leftArmSide = -150.f + 15.f * s;
            a.rightArmSide = 150.f + 15.f * s;
            a.leftLegSide = -6.f;
            a.rightLegSide = 6.f;
            a.bob = 0.12f * std::fabs(s);
            break;
        case FigureMotion::Idle:
            a.leftArmSwing = 3.f * s;
            a.rightArmSwing = 3.f * s;
            a.leftArmSide = -6.f;
            a.rightArmSide = 6.f;
            a.bob = 0.015f * s;
            break;
    }
    return a;
}

// Rotation about Z by `side` after a rotation about X by `swing` (degrees), as a 3x3.
glm::mat3 Turn(float sideDegrees, float swingDegrees) {
    const float sz = std::sin(glm::radians(sideDegrees)), cz = std::cos(glm::radians(sideDegrees));
    const float sx = std::sin(glm::radians(swingDegrees)), cx = std::cos(glm::radians(swingDegrees));
    const glm::mat3 z{{cz, sz, 0.f}, {-sz, cz, 0.f}, {0.f, 0.f, 1.f}};
    const glm::mat3 x{{1.f, 0.f, 0.f}, {0.f, cx, sx}, {0.f, -sx, cx}};
    return z * x;
}

// A unit box turned by `r`, scaled by `size` and centred at `centre`.
glm::mat4 Place(const glm::mat3& r, glm::vec3 size, glm::vec3 centre) {
    return {glm::vec4(r[0] * size.x, 0.f), glm::vec4(r[1] * size.y, 0.f), glm::vec4(r[2] * size.z, 0.f),
            glm::vec4(centre, 1.f)};
}

// A limb hanging from `joint`, turned about the joint.
glm::mat4 Limb(glm::vec3 joint, float side, float swing, float length, float thickness) {
    const glm::mat3 r = Turn(side, swing);
    return Place(r, {thickness, length, thickness}, joint - r[1] * (0.5f * length));
}

}  // namespace

FigureMotion FigureMotionFromState(std::string_view stateName) {
    if (stateName == "Run") return FigureMotion::Run;
    if (stateName == "Dance") return FigureMotion::Dance;
    return FigureMotion::Idle;
}

void PoseFigure(FigureMotion motion, float normalizedTime, FigurePose& out) {
    float t = normalizedTime - std::floor(normalizedTime);
    if (!std::isfinite(t)) t = 0.f;
    const Angles a = AnglesFor(motion, t);

    // The torso's frame: at the hips, pitched forward by the lean; arms and head hang from it.
    const glm::mat3 lean = Turn(0.f, a.lean);
    const glm::mat4 hips = Place(lean, glm::vec3(1.f), {0.f, kHipY + a.bob, 0.f});

    auto& parts = out.parts;
    parts[static_cast<int>(FigurePart::Torso)] =
        Place(lean, kTorsoSize, glm::vec3(hips[3]) + lean[1] * (0.5f * kTorsoSize.y));
    parts[static_cast<int>(FigurePart::Head)] =
        Place(lean, glm::vec3(kHeadDiameter),
              glm::vec3(hips[3]) + lean[1] * (kTorsoSize.y + kNeckGap + 0.5f * kHeadDiameter));
    parts[static_cast<int>(FigurePart::LeftArm)] =
        hips *
        Limb({-kShoulderX, kShoulderHeight, 0.f}, a.leftArmSide, a.leftArmSwing, kArmLength, kArmThickness);
    parts[static_cast<int>(FigurePart::RightArm)] =
        hips *
        Limb({kShoulderX, kShoulderHeight, 0.f}, a.rightArmSide, a.rightArmSwing, kArmLength, kArmThickness);
    parts[static_cast<int>(FigurePart::LeftLeg)] =
        Limb({-kHipX, kHipY + a.bob, 0.f}, a.leftLegSide, a.leftLegSwing, kLegLength, kLegThickness);
    parts[static_cast<int>(FigurePart::RightLeg)] =
        Limb({kHipX, kHipY + a.bob, 0.f}, a.rightLegSide, a.rightLegSwing, kLegLength, kLegThickness);
}

}  // namespace engine
