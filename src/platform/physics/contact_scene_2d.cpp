#include "platform/physics/contact_scene_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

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

float AngleAboutZ(const glm::quat& rotation) {
    const glm::vec3 right = rotation * glm::vec3(1.f, 0.f, 0.f);
    return std::atan2(right.y, right.x);
}

}  // namespace

struct ContactScene2D::Box2D {
    b2World world{b2Vec2(0.f, 0.f)};
    TriggerPairFilter filter;
    explicit Box2D(const LayerMatrix& layers) : filter(layers) { world.SetContactFilter(&filter); }
};

ContactScene2D::ContactScene2D() : box2d_(std::make_unique<Box2D>(layers_)) {}

ContactScene2D::~ContactScene2D() = default;  // The Box2D world frees its bodies.

uint32_t ContactScene2D::add(Collider2D& collider, uint64_t serial) {
    const uint32_t index = slots_.add();
    Slot& s = slots_[index];
    s.collider = &collider;
    s.serial = serial;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.gravityScale = 0.f;
    def.allowSleep = false;
    def.fixedRotation = true;
    s.body = box2d_->world.CreateBody(&def);
    s.pose.refresh(collider.transform());
    const WorldPose& pose = s.pose.pose();
    if (!pose.finite()) {
        Log::Error("Collider2D on \"" + collider.gameObject().name() +
                   "\": its transform is not finite; placed at the origin");
        s.warnedPose = true;
    }
    s.layer = collider.gameObject().layer();
    s.trigger = collider.isTrigger;
    rebuildFixture(s, collider.shape(), pose.finite() ? glm::vec2(pose.scale) : glm::vec2(1.f),
                   collider.offset);
    if (pose.finite()) place(s, pose);
    return index;
}

void ContactScene2D::remove(uint32_t index) {
    if (index >= slots_.size() || slots_[index].serial == 0) return;
    box2d_->world.DestroyBody(slots_[index].body);
    slots_.remove(index);
}

void ContactScene2D::invalidateFilters() {
    for (Slot& s : slots_)
        if (s.serial != 0) s.layer = -1;
}

void ContactScene2D::rebuildFixture(Slot& s, const Collider2DShape& shape, glm::vec2 scale,
                                    glm::vec2 offset) {
    if (s.fixture != nullptr) s.body->DestroyFixture(s.fixture);
    const glm::vec2 absScale = glm::abs(scale);
    const b2Vec2 centre(offset.x * scale.x, offset.y * scale.y);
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
        circle.m_radius =
            std::max(std::fabs(shape.radius) * std::max(absScale.x, absScale.y), kMinHalfExtent);
        circle.m_p = centre;
        def.shape = &circle;
    }
    s.fixture = s.body->CreateFixture(&def);
    s.builtShape = shape;
    s.builtScale = scale;
    s.builtOffset = offset;
}

void ContactScene2D::place(Slot& s, const WorldPose& pose) {
    s.body->SetTransform(b2Vec2(pose.position.x, pose.position.y), AngleAboutZ(pose.rotation));
}

void ContactScene2D::syncTransforms() {
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].serial != 0) sync(i);
}

void ContactScene2D::sync(uint32_t index) {
    Slot& s = slots_[index];
    Collider2D& collider = *s.collider;
    const bool moved = s.pose.refresh(collider.transform());
    const WorldPose& pose = s.pose.pose();
    if (!pose.finite()) {
        if (!s.warnedPose)
            Log::Error("Collider2D on \"" + collider.gameObject().name() +
                       "\": its transform is not finite; left where it was");
        s.warnedPose = true;
        return;
    }
    const Collider2DShape shape = collider.shape();
    const glm::vec2 scale(pose.scale);
    const int layer = collider.gameObject().layer();
    const bool refilter = layer != s.layer || collider.isTrigger != s.trigger;
    if (refilter) {
        s.layer = layer;
        s.trigger = collider.isTrigger;
    }
    if (refilter || !(shape == s.builtShape) || scale != s.builtScale || collider.offset != s.builtOffset)
        rebuildFixture(s, shape, scale, collider.offset);  // A new fixture is filtered afresh.
    if (moved) place(s, pose);
}

void ContactScene2D::findContacts(float dt, ContactTracker& tracker) {
    box2d_->world.Step(dt, 1, 1);
    for (b2Contact* c = box2d_->world.GetContactList(); c != nullptr; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        const auto a = static_cast<uint32_t>(c->GetFixtureA()->GetUserData().pointer);
        const auto b = static_cast<uint32_t>(c->GetFixtureB()->GetUserData().pointer);
        AddIfReports(slots_, a, b, layers_, tracker);
    }
}

}  // namespace engine
