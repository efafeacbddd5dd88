/*
 * Mirrors each collider slot as a Box2D body with one fixture and reads touching pairs back from
 * the world's contact list. The trigger flag and layer are copied into the fixture when it is
 * built, and the pair filter reads them there, so a change to either needs a rebuild. Moving a
 * collider only resets its body's transform. Each fixture carries its slot index, which
 * findContacts hands to report() after the step.
 */
#include "platform/physics/contact_scene_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Box2D cannot hold shapes thinner than its contact slop.
constexpr float kMinHalfExtent = 0.005f;

// At least one sensor, and layers that may touch; the fixture's user data is its slot.
class TriggerPairFilter final : public b2ContactFilter {
public:
    explicit TriggerPairFilter(const LayerMatrix& layers) : layers_(layers) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (!a->IsSensor() && !b->IsSensor()) return false;
        return layers_.collide(static_cast<int>(a->GetFilterData().groupIndex),
                               static_cast<int>(b->GetFilterData().groupIndex));
    }

private:
    const LayerMatrix& layers_;
};

// Uses the direction of the rotated x axis in the XY plane: a quarter turn about z gives (0, 1),
// so pi/2, while a half turn about y gives (-1, 0), so pi.
float AngleAboutZ(const glm::quat& rotation) {
    const glm::vec3 right = rotation * glm::vec3(1.f, 0.f, 0.f);
    return std::atan2(right.y, right.x);
}

}  // namespace

struct ContactScene2D::Box2D {
    b2World world{b2Vec2(0.f, 0.f)};
    TriggerPairFilter filter;
    // The world keeps only a pointer to the filter, so both live in this struct.
    explicit Box2D(const LayerMatrix& layers) : filter(layers) { world.SetContactFilter(&filter); }
};

ContactScene2D::ContactScene2D() : box2d_(std::make_unique<Box2D>(layers_)) {}

ContactScene2D::~ContactScene2D() = default;  // The Box2D world frees its bodies.

void ContactScene2D::create(Slot& s, uint32_t /*index*/, const WorldPose& pose) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.gravityScale = 0.f;
    // Box2D stops updating a contact once both bodies sleep, which would leave resting colliders
    // with outdated touching states.
    def.allowSleep = false;
    def.fixedRotation = true;
    s.body = box2d_->world.CreateBody(&def);
    rebuildFixture(s);
    place(s, pose);
}

void ContactScene2D::destroy(Slot& s) {
    // Frees the fixture along with the body.
    box2d_->world.DestroyBody(s.body);
}

void ContactScene2D::rebuildFixture(Slot& s) {
    if (s.fixture != nullptr) s.body->DestroyFixture(s.fixture);
    const Collider2DShape& shape = s.builtShape;
    const glm::vec2 scale = s.builtScale;
    const glm::vec2 absScale = glm::abs(scale);
    s.builtOffset = s.collider->offset;
    // The signed scale mirrors the offset, while sizes use its absolute value: offset 1 at scale
    // -2 puts the centre at -2.
    const b2Vec2 centre(s.builtOffset.x * scale.x, s.builtOffset.y * scale.y);
    b2FixtureDef def;
    def.isSensor = s.trigger;
    def.density = 1.f;
    def.userData.pointer = static_cast<uintptr_t>(slots_.indexOf(s));
    // The layer rides in the group index; TriggerPairFilter replaces Box2D's own filtering, so
    // the field carries nothing else.
    def.filter.groupIndex = static_cast<int16>(s.layer);
    b2PolygonShape box;
    b2CircleShape circle;
    if (shape.kind == Collider2DShape::Kind::Box) {
        const glm::vec2 half = glm::max(glm::abs(shape.size * absScale) * 0.5f, glm::vec2(kMinHalfExtent));
        box.SetAsBox(half.x, half.y, centre, 0.f);
        def.shape = &box;
    } else {
        // A circle cannot stretch, so the larger axis wins: radius 0.5 at scale (1, 3) becomes
        // 1.5.
        circle.m_radius =
            std::max(std::fabs(shape.radius) * std::max(absScale.x, absScale.y), kMinHalfExtent);
        circle.m_p = centre;
        def.shape = &circle;
    }
    // Box2D clones the shape, so the local box or circle may go out of scope.
    s.fixture = s.body->CreateFixture(&def);
}

void ContactScene2D::place(Slot& s, const WorldPose& pose) {
    s.body->SetTransform(b2Vec2(pose.position.x, pose.position.y), AngleAboutZ(pose.rotation));
}

void ContactScene2D::update(Slot& s, const WorldPose& pose, ColliderChanges changes) {
    // A new fixture is filtered afresh.
    if (changes.refilter || changes.reshape || s.collider->offset != s.builtOffset) rebuildFixture(s);
    if (changes.moved) place(s, pose);
}

void ContactScene2D::findContacts(float dt, ContactTracker& tracker) {
    box2d_->world.Step(dt, 1, 1);
    for (b2Contact* c = box2d_->world.GetContactList(); c != nullptr; c = c->GetNext()) {
        // The list also holds pairs whose broad-phase boxes merely overlap.
        if (!c->IsTouching()) continue;
        const auto a = static_cast<uint32_t>(c->GetFixtureA()->GetUserData().pointer);
        const auto b = static_cast<uint32_t>(c->GetFixtureB()->GetUserData().pointer);
        report(a, b, tracker);
    }
}

}  // namespace engine
