#include "platform/render/figure_pose.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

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
    float bob = 0.f;  // lift of the whole body
    float lean = 0.f; // torso pitch forward about the hips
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

glm::mat4 Turn(float sideDegrees, float swingDegrees) {
    const glm::mat4 side = glm::rotate(glm::mat4(1.f), glm::radians(sideDegrees), {0.f, 0.f, 1.f});
    return glm::rotate(side, glm::radians(swingDegrees), {1.f, 0.f, 0.f});
}

// A limb hanging from `joint` (in `frame`), turned, as a scaled unit box.
glm::mat4 Limb(const glm::mat4& frame, glm::vec3 joint, float side, float swing, float length, float thickness) {
    glm::mat4 m = glm::translate(frame, joint) * Turn(side, swing);
    m = glm::translate(m, {0.f, -0.5f * length, 0.f});
    return glm::scale(m, {thickness, length, thickness});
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

    const glm::mat4 body = glm::translate(glm::mat4(1.f), {0.f, a.bob, 0.f});
    // The torso's frame: at the hips, pitched forward by the lean.
    const glm::mat4 hips = glm::rotate(glm::translate(body, {0.f, kHipY, 0.f}), glm::radians(a.lean), {1.f, 0.f, 0.f});

    out.parts[static_cast<int>(FigurePart::Torso)] =
        glm::scale(glm::translate(hips, {0.f, 0.5f * kTorsoSize.y, 0.f}), kTorsoSize);
    out.parts[static_cast<int>(FigurePart::Head)] = glm::scale(
        glm::translate(hips, {0.f, kTorsoSize.y + kNeckGap + 0.5f * kHeadDiameter, 0.f}), glm::vec3(kHeadDiameter));
    out.parts[static_cast<int>(FigurePart::LeftArm)] =
        Limb(hips, {-kShoulderX, kShoulderHeight, 0.f}, a.leftArmSide, a.leftArmSwing, kArmLength, kArmThickness);
    out.parts[static_cast<int>(FigurePart::RightArm)] =
        Limb(hips, {kShoulderX, kShoulderHeight, 0.f}, a.rightArmSide, a.rightArmSwing, kArmLength, kArmThickness);
    out.parts[static_cast<int>(FigurePart::LeftLeg)] =
        Limb(body, {-kHipX, kHipY, 0.f}, a.leftLegSide, a.leftLegSwing, kLegLength, kLegThickness);
    out.parts[static_cast<int>(FigurePart::RightLeg)] =
        Limb(body, {kHipX, kHipY, 0.f}, a.rightLegSide, a.rightLegSwing, kLegLength, kLegThickness);
}

}  // namespace engine
