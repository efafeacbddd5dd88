#include "platform/physics/collision_scene.h"

#include <btBulletCollisionCommon.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_shapes.h"
#include "platform/physics/layered_broadphase.h"
#include "platform/physics/raycast_hit.h"

namespace engine {

namespace {

// Broad-phase pair filter. A proxy's group is its layer's bit and its mask the layers that layer
// may touch; a collision object's second user index is 1 for a trigger. Pairs of two solid
// colliders never report, so they are dropped here too.
struct LayerPairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
        if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return (a->getUserIndex2() | b->getUserIndex2()) != 0;
    }
};

// Bullet's own pass recomputes the bounds of every object each step; here only colliders that
// moved update theirs, in CollisionScene::sync.
class SteppedCollisionWorld final : public btCollisionWorld {
public:
    using btCollisionWorld::btCollisionWorld;
    void updateAabbs() override {}
};

// Room for every manifold the pools hold, so the dispatcher's list of manifolds never grows in a
// step.
class ReservedDispatcher final : public btCollisionDispatcher {
public:
    ReservedDispatcher(btCollisionConfiguration* config, int manifolds) : btCollisionDispatcher(config) {
        m_manifoldsPtr.reserve(manifolds);
    }
};

btDefaultCollisionConstructionInfo PoolSizes(int maxCandidatePairs) {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = maxCandidatePairs;
    info.m_defaultMaxCollisionAlgorithmPoolSize = maxCandidatePairs;
    return info;
}

int LayerBit(int layer) {
    return static_cast<int>(1u << layer);
}

// True when the last shape test found the two shapes overlapping (not merely within Bullet's
// contact margin).
bool Touching(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i)
        if (manifold.getContactPoint(i).getDistance() < 0.f) return true;
    return false;
}

}  // namespace

struct CollisionScene::Bullet {
    btDefaultCollisionConfiguration config;
    ReservedDispatcher dispatcher;
    LayeredBroadphase broadphase;
    LayerPairFilter filter;
    SteppedCollisionWorld world;

    Bullet(const LayerMatrix& layers, int maxCandidatePairs)
        : config(PoolSizes(maxCandidatePairs)),
          dispatcher(&config, maxCandidatePairs),
          broadphase(layers, maxCandidatePairs),
          world(&dispatcher, &broadphase, &config) {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    }
};

CollisionSlot::CollisionSlot() = default;
CollisionSlot::CollisionSlot(CollisionSlot&&) noexcept = default;
CollisionSlot& CollisionSlot::operator=(CollisionSlot&&) noexcept = default;
CollisionSlot::~CollisionSlot() = default;

CollisionScene::CollisionScene(int maxCandidatePairs)
    : bt_(std::make_unique<Bullet>(layers_, maxCandidatePairs > 0 ? maxCandidatePairs : 1)) {}

CollisionScene::~CollisionScene() {
    for (Slot& s : slots_)
        if (s.object) bt_->world.removeCollisionObject(s.object.get());
}

void CollisionScene::create(Slot& s, uint32_t index, const WorldPose& pose) {
    s.object = std::make_unique<btCollisionObject>();
    s.object->setUserIndex(static_cast<int>(index));
    s.object->setActivationState(DISABLE_DEACTIVATION);
    s.object->setCollisionFlags(s.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    rebuildShape(s);
    place(s, pose);
    writeObjectPose(s);
    s.object->setUserIndex2(s.trigger ? 1 : 0);
    bt_->world.addCollisionObject(s.object.get(), LayerBit(s.layer), static_cast<int>(layers_.row(s.layer)));
    s.proxy = s.object->getBroadphaseHandle();
}

void CollisionScene::destroy(Slot& s) {
    bt_->world.removeCollisionObject(s.object.get());
    s.proxy = nullptr;
}

void CollisionScene::rebuildShape(Slot& s) {
    const ColliderShape& shape = s.builtShape;
    if (shape.kind == ColliderShape::Kind::Capsule && (shape.direction < 0 || shape.direction > 2))
        Log::Error("CapsuleCollider on \"" + s.collider->gameObject().name() + "\": direction " +
                   std::to_string(shape.direction) + " is not 0 (x), 1 (y) or 2 (z); using 1 (y)");
    s.placed.size = MeasureShape(shape, s.builtScale);
    std::unique_ptr<btCollisionShape> fresh = BuildBulletShape(s.placed.size);
    s.object->setCollisionShape(fresh.get());
    s.shape = std::move(fresh);
}

void CollisionScene::place(Slot& s, const WorldPose& pose) {
    const glm::vec3 center = s.collider->center;
    s.placed.position = pose.position + pose.rotation * (center * pose.scale);
    s.placed.rotation = pose.rotation;
    s.placedCenter = center;
}

void CollisionScene::writeObjectPose(Slot& s) {
    btTransform placed;
    placed.setOrigin(ToBullet(s.placed.position));
    placed.setRotation(ToBullet(s.placed.rotation));
    s.object->setWorldTransform(placed);
    s.objectPoseStale = false;
}

void CollisionScene::update(Slot& s, const WorldPose& pose, ColliderChanges changes) {
    const bool refilter = changes.reshape || changes.refilter;
    const bool moves = changes.moved || changes.reshape || s.collider->center != s.placedCenter;
    if (!moves && !refilter) return;
    if (changes.reshape) rebuildShape(s);
    if (moves) place(s, pose);
    // A small sphere that only moved: its broad-phase box follows, and its Bullet object is
    // placed only if a shape test needs it (findContacts). A crowd's members meet each other and
    // boxes in the broad phase alone, so a crowd on the move never touches its Bullet objects.
    if (!refilter && moveSphere(s)) {
        s.objectPoseStale = true;
        return;
    }
    writeObjectPose(s);
    if (refilter) {
        // A new proxy: pairs the old filter or shape kept out are found again.
        s.object->setUserIndex2(s.trigger ? 1 : 0);
        btBroadphaseProxy* proxy = s.object->getBroadphaseHandle();
        proxy->m_collisionFilterGroup = LayerBit(s.layer);
        proxy->m_collisionFilterMask = static_cast<int>(layers_.row(s.layer));
        bt_->world.refreshBroadphaseProxy(s.object.get());
        s.proxy = s.object->getBroadphaseHandle();
    }
    bt_->world.updateSingleAabb(s.object.get());
}

bool CollisionScene::moveSphere(Slot& s) {
    // Bullet's box for a sphere (btSphereShape::getAabb, then btCollisionWorld::updateSingleAabb's
    // contact margin), worked out the same way so that both give the same floats.
    if (s.placed.size.kind != ColliderShape::Kind::Sphere) return false;
    const btVector3 centre = ToBullet(s.placed.position);
    const btScalar radius = s.placed.size.radius;
    const btVector3 extent(radius, radius, radius);
    const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    btVector3 min = centre - extent;
    btVector3 max = centre + extent;
    min -= margin;
    max += margin;
    // Bullet takes an object with a box this large out of the simulation: leave that to it.
    if ((max - min).length2() >= btScalar(1e12)) return false;
    return bt_->broadphase.moveSmallSphere(s.proxy, min, max, centre);
}

void CollisionScene::writePosesOfPairs() {
    btBroadphasePairArray& pairs = bt_->broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        for (const btBroadphaseProxy* proxy : {pairs[i].m_pProxy0, pairs[i].m_pProxy1}) {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            Slot& s = slots_[static_cast<uint32_t>(object->getUserIndex())];
            if (s.objectPoseStale) writeObjectPose(s);
        }
    }
}

void CollisionScene::findContacts(float /*dt*/, ContactTracker& tracker) {
    // Manifolds keep contact points from earlier steps; with no solver to warm-start here, every
    // step starts from none, so a pair touches exactly when this step's shape test says so.
    btCollisionDispatcher& dispatcher = bt_->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
        dispatcher.getManifoldByIndexInternal(i)->clearManifold();
    // Bullet's discrete detection (its own box update is skipped), with the poses the shape tests
    // read written between the pair pass and the tests.
    bt_->world.computeOverlappingPairs();
    writePosesOfPairs();
    dispatcher.dispatchAllCollisionPairs(bt_->broadphase.getOverlappingPairCache(),
                                         bt_->world.getDispatchInfo(), &dispatcher);

    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        if (!Touching(manifold)) continue;
        const auto a = static_cast<uint32_t>(manifold.getBody0()->getUserIndex());
        const auto b = static_cast<uint32_t>(manifold.getBody1()->getUserIndex());
        report(a, b, tracker);
    }
    for (const LayeredBroadphase::SpherePair& pair : bt_->broadphase.touchingSpheres()) {
        const auto a = static_cast<uint32_t>(pair.a->getUserIndex());
        const auto b = static_cast<uint32_t>(pair.b->getUserIndex());
        report(a, b, tracker);
    }
}

size_t CollisionScene::candidatePairCount() const {
    return static_cast<size_t>(bt_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs()) +
           bt_->broadphase.sphereTests();
}

bool CollisionScene::raycast(glm::vec3 from, glm::vec3 to, uint32_t layerMask, RaycastHit& hit) const {
    // The broad phase finds the colliders whose bounds the segment crosses; each is then tested
    // exactly. Layers are read from the objects, so a layer changed since the last step counts.
    struct Candidates final : btBroadphaseRayCallback {
        Candidates(const SlotList<CollisionSlot>& slots, glm::vec3 from, glm::vec3 to, uint32_t mask)
            : slots(slots), from(from), to(to), mask(mask) {
            const glm::vec3 dir = glm::normalize(to - from);
            for (int i = 0; i < 3; ++i) {
                m_rayDirectionInverse[i] = dir[i] == 0.f ? BT_LARGE_FLOAT : 1.f / dir[i];
                m_signs[i] = m_rayDirectionInverse[i] < 0.f ? 1u : 0u;
            }
            m_lambda_max = glm::length(to - from);
        }
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const auto index = static_cast<size_t>(object->getUserIndex());
            const Slot& s = slots[index];
            if (s.collider == nullptr || ((mask >> s.collider->gameObject().layer()) & 1u) == 0) return true;
            float fraction;
            glm::vec3 normal;
            if (!IntersectSegment(s.placed, from, to, fraction, normal)) return true;
            // Equal distances go to the collider enabled first, whatever order the tree gives.
            if (best == nullptr || fraction < bestFraction ||
                (fraction == bestFraction && s.serial < best->serial)) {
                best = &s;
                bestFraction = fraction;
                bestNormal = normal;
            }
            return true;
        }
        const SlotList<CollisionSlot>& slots;
        glm::vec3 from, to;
        uint32_t mask;
        const Slot* best = nullptr;
        float bestFraction = 0.f;
        glm::vec3 bestNormal{0.f};
    };
    Candidates candidates(slots_, from, to, layerMask);
    bt_->broadphase.rayTest(ToBullet(from), ToBullet(to), candidates);
    if (candidates.best == nullptr) return false;
    hit.point = from + (to - from) * candidates.bestFraction;
    hit.normal = candidates.bestNormal;
    hit.distance = candidates.bestFraction * glm::length(to - from);
    hit.collider = candidates.best->collider;
    return true;
}

bool CollisionScene::bounds(glm::vec3& min, glm::vec3& max) const {
    if (size() == 0) return false;
    btVector3 lo, hi;
    bt_->broadphase.getBroadphaseAabb(lo, hi);
    min = ToGlm(lo);
    max = ToGlm(hi);
    return true;
}

}  // namespace engine
