#include "platform/physics/layered_broadphase.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <bit>

namespace engine {

namespace {

// Boxes in the trees are this much larger than their colliders' (as in Bullet's own broad
// phase), so a collider that moves a little does not touch the tree.
constexpr btScalar kMargin = 0.05f;
// A collider's tree box reaches this many steps of its last move ahead, so a collider moving
// steadily (a crowd running) leaves its box every few steps instead of every step: in the
// crowd fight a quarter of the tree updates.
constexpr btScalar kPredictedSteps = 4;
// Node pairs the pair pass may hold pending per tree before its stack grows (16 bytes each).
constexpr int kPairStackSize = 4096;

// A tree places a new leaf by walking down towards the closer child, and a tie goes to the second
// child, so colliders created on top of each other (a crowd's new members all start at its
// centre) would each land one level below the last: n of them cost n * n / 2 steps. After an
// insert, every ancestor whose children were equally close to the new leaf, and which sent it
// down its second child, swaps its children: the next tied leaf goes down the other side, so
// such leaves fill the tree evenly (its depth grows as log n). Untied walks are left alone.
void SpreadTies(btDbvtNode* leaf) {
    btDbvtNode* child = leaf;
    for (btDbvtNode* node = leaf->parent; node != nullptr; child = node, node = node->parent) {
        if (node->childs[1] != child) continue;
        if (Proximity(leaf->volume, node->childs[0]->volume) != Proximity(leaf->volume, child->volume))
            continue;
        node->childs[1] = node->childs[0];
        node->childs[0] = child;
    }
}

int LayerOf(int filterGroup) {
    const auto bits = static_cast<uint32_t>(filterGroup);
    return bits == 0 ? 0 : std::countr_zero(bits);
}

}  // namespace

struct LayeredBroadphase::Proxy final : btBroadphaseProxy {
    Proxy(const btVector3& aabbMin, const btVector3& aabbMax, void* userPtr, int group, int mask)
        : btBroadphaseProxy(aabbMin, aabbMax, userPtr, group, mask) {}
    btDbvtNode* leaf = nullptr;  // Null once destroyed.
    int layer = 0;
    // For a sphere (its centre and radius) and a box (its pose and half extents): where its
    // object stood at the last box update (the box follows every move of its object).
    enum class Kind : uint8_t { Other, Sphere, Box };
    Kind kind = Kind::Other;
    btTransform pose = btTransform::getIdentity();
    btVector3 halfExtents{0, 0, 0};
    btScalar radius = 0;

    void readShape() {
        const auto* object = static_cast<const btCollisionObject*>(m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        pose = object->getWorldTransform();
        switch (shape->getShapeType()) {
            case SPHERE_SHAPE_PROXYTYPE:
                kind = Kind::Sphere;
                radius = static_cast<const btSphereShape*>(shape)->getRadius();
                break;
            case BOX_SHAPE_PROXYTYPE:
                kind = Kind::Box;
                halfExtents = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
                break;
            default:
                kind = Kind::Other;
        }
    }
};

namespace {

// True when a sphere and a sphere or box overlap (closer than touching, not merely within a
// margin), as Bullet's shape tests would find.
bool Overlap(const LayeredBroadphase::Proxy& a, const LayeredBroadphase::Proxy& b) {
    using Kind = LayeredBroadphase::Proxy::Kind;
    const auto& sphere = a.kind == Kind::Sphere ? a : b;
    const auto& other = a.kind == Kind::Sphere ? b : a;
    const btVector3& centre = sphere.pose.getOrigin();
    if (other.kind == Kind::Sphere) {
        const btScalar reach = sphere.radius + other.radius;
        return (centre - other.pose.getOrigin()).length2() < reach * reach;
    }
    // The box's closest point to the centre, in the box's frame.
    const btVector3 local = other.pose.invXform(centre);
    btVector3 closest = local;
    for (int i = 0; i < 3; ++i)
        closest[i] = btMax(-other.halfExtents[i], btMin(local[i], other.halfExtents[i]));
    return (local - closest).length2() < sphere.radius * sphere.radius;
}

}  // namespace

// Adds every pair of leaves whose boxes overlap to the pair cache (whose filter has the last
// word), except pairs of a sphere with a sphere or a box, which it tests and lists itself. Leaves of one tree
// meet themselves too; a leaf never pairs with itself. The trees report each pair of leaves once.
struct LayeredBroadphase::PairCollector final : btDbvt::ICollide {
    PairCollector(btHashedOverlappingPairCache& pairs, std::vector<SpherePair>& spheres)
        : pairs(pairs), spheres(spheres) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        auto* pa = static_cast<Proxy*>(a->data);
        auto* pb = static_cast<Proxy*>(b->data);
        if (pa == pb) return;
        if (pa->m_uniqueId > pb->m_uniqueId) std::swap(pa, pb);
        using Kind = Proxy::Kind;
        const bool simple = (pa->kind == Kind::Sphere && pb->kind != Kind::Other) ||
                            (pb->kind == Kind::Sphere && pa->kind != Kind::Other);
        if (!simple) {
            pairs.addOverlappingPair(pa, pb);
            return;
        }
        if (!pairs.needsBroadphaseCollision(pa, pb)) return;
        ++sphereTests;
        if (!Overlap(*pa, *pb)) return;
        spheres.push_back({static_cast<const btCollisionObject*>(pa->m_clientObject),
                           static_cast<const btCollisionObject*>(pb->m_clientObject)});
    }
    btHashedOverlappingPairCache& pairs;
    std::vector<SpherePair>& spheres;
    size_t sphereTests = 0;
};

namespace {

struct RayVisitor final : btDbvt::ICollide {
    explicit RayVisitor(btBroadphaseRayCallback& callback) : callback(callback) {}
    void Process(const btDbvtNode* leaf) override {
        callback.process(static_cast<btBroadphaseProxy*>(leaf->data));
    }
    btBroadphaseRayCallback& callback;
};

struct BoxVisitor final : btDbvt::ICollide {
    explicit BoxVisitor(btBroadphaseAabbCallback& callback) : callback(callback) {}
    void Process(const btDbvtNode* leaf) override {
        callback.process(static_cast<btBroadphaseProxy*>(leaf->data));
    }
    btBroadphaseAabbCallback& callback;
};

}  // namespace

void LayeredBroadphase::PairCache::reserve(int pairs) {
    // Bullet sizes the hash table only as the pair array grows, one pair at a time: fill the
    // cache once with as many placeholder pairs (of placeholder proxies) and empty it again.
    int side = 1;
    while (side * side < pairs) ++side;
    std::vector<btBroadphaseProxy> proxies(static_cast<size_t>(2 * side));
    for (size_t i = 0; i < proxies.size(); ++i) {
        proxies[i].m_uniqueId = -1 - static_cast<int>(i);
        proxies[i].m_collisionFilterGroup = proxies[i].m_collisionFilterMask = -1;
    }
    for (int a = 0; a < side; ++a)
        for (int b = 0; b < side && a * side + b < pairs; ++b)
            addOverlappingPair(&proxies[static_cast<size_t>(a)], &proxies[static_cast<size_t>(side + b)]);
    for (int a = 0; a < side; ++a)
        for (int b = 0; b < side && a * side + b < pairs; ++b)
            removeOverlappingPair(&proxies[static_cast<size_t>(a)], &proxies[static_cast<size_t>(side + b)],
                                  nullptr);
}

LayeredBroadphase::LayeredBroadphase(const LayerMatrix& layers, int pairs) : layers_(layers) {
    destroyed_.reserve(256);
    pairs_.reserve(pairs);
    touchingSpheres_.reserve(static_cast<size_t>(pairs));
    // A ray test starts from a stack of the tree's double stack size and doubles it as it goes
    // deeper; sized here, the first line cast of a run (an aim's arc) allocates nothing.
    rayStack_.reserve(kPairStackSize);
}

LayeredBroadphase::~LayeredBroadphase() {
    // The collision world has destroyed every proxy by now; their pairs still hold algorithms.
    if (dispatcher_ != nullptr) dropStalePairs(dispatcher_);
    for (Proxy* proxy : destroyed_) delete proxy;
}

btBroadphaseProxy* LayeredBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                  int /*shapeType*/, void* userPtr, int collisionFilterGroup,
                                                  int collisionFilterMask, btDispatcher* /*dispatcher*/) {
    auto* proxy = new Proxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->m_uniqueId = nextId_++;
    proxy->layer = LayerOf(collisionFilterGroup);
    proxy->readShape();
    btDbvt& tree = trees_[static_cast<size_t>(proxy->layer)];
    // The pair pass keeps its pending node pairs on the tree's own stack, which would otherwise
    // grow inside the first steps that walk the tree.
    if (tree.m_stkStack.capacity() < kPairStackSize) tree.m_stkStack.reserve(kPairStackSize);
    proxy->leaf = tree.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    SpreadTies(proxy->leaf);
    return proxy;
}

void LayeredBroadphase::destroyProxy(btBroadphaseProxy* base, btDispatcher* dispatcher) {
    auto* proxy = static_cast<Proxy*>(base);
    trees_[static_cast<size_t>(proxy->layer)].remove(proxy->leaf);
    proxy->leaf = nullptr;
    destroyed_.push_back(proxy);
    dispatcher_ = dispatcher;
}

void LayeredBroadphase::setAabb(btBroadphaseProxy* base, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* /*dispatcher*/) {
    auto* proxy = static_cast<Proxy*>(base);
    const btVector3 moved = ((aabbMin + aabbMax) - (proxy->m_aabbMin + proxy->m_aabbMax)) * 0.5f;
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->readShape();
    btDbvt& tree = trees_[static_cast<size_t>(proxy->layer)];
    btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (Intersect(proxy->leaf->volume, box))
        // Only when the box leaves its fattened one, which reaches ahead along the last move.
        tree.update(proxy->leaf, box, moved * kPredictedSteps, kMargin);
    else
        tree.update(proxy->leaf, box);  // A jump: placed afresh.
}

void LayeredBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void LayeredBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                                btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                                const btVector3& aabbMax) {
    RayVisitor visitor(rayCallback);
    for (const btDbvt& tree : trees_) {
        if (tree.empty()) continue;
        tree.rayTestInternal(tree.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse,
                             rayCallback.m_signs, rayCallback.m_lambda_max, aabbMin, aabbMax, rayStack_,
                             visitor);
    }
}

void LayeredBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                 btBroadphaseAabbCallback& callback) {
    BoxVisitor visitor(callback);
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (const btDbvt& tree : trees_)
        if (!tree.empty()) tree.collideTV(tree.m_root, box, visitor);
}

void LayeredBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    dispatcher_ = dispatcher;
    touchingSpheres_.clear();
    PairCollector collector(pairs_, touchingSpheres_);
    for (int a = 0; a < LayerMatrix::kLayerCount; ++a) {
        btDbvt& treeA = trees_[static_cast<size_t>(a)];
        if (treeA.empty()) continue;
        treeA.optimizeIncremental(1);
        for (int b = a; b < LayerMatrix::kLayerCount; ++b) {
            const btDbvt& treeB = trees_[static_cast<size_t>(b)];
            if (treeB.empty() || !layers_.collide(a, b)) continue;
            treeA.collideTTpersistentStack(treeA.m_root, treeB.m_root, collector);
        }
    }
    sphereTests_ = collector.sphereTests;
    dropStalePairs(dispatcher);
}

void LayeredBroadphase::dropStalePairs(btDispatcher* dispatcher) {
    btBroadphasePairArray& list = pairs_.getOverlappingPairArray();
    for (int i = 0; i < list.size();) {
        const auto* a = static_cast<const Proxy*>(list[i].m_pProxy0);
        const auto* b = static_cast<const Proxy*>(list[i].m_pProxy1);
        const bool live = a->leaf != nullptr && b->leaf != nullptr;
        if (live && Intersect(a->leaf->volume, b->leaf->volume) && layers_.collide(a->layer, b->layer)) {
            ++i;
            continue;
        }
        // The cache moves its last pair into this index.
        pairs_.removeOverlappingPair(list[i].m_pProxy0, list[i].m_pProxy1, dispatcher);
    }
    for (Proxy* proxy : destroyed_) delete proxy;
    destroyed_.clear();
}

void LayeredBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    bool any = false;
    btDbvtVolume all;
    for (const btDbvt& tree : trees_) {
        if (tree.empty()) continue;
        if (!any)
            all = tree.m_root->volume;
        else
            Merge(all, tree.m_root->volume, all);
        any = true;
    }
    if (!any) {
        aabbMin = aabbMax = btVector3(0, 0, 0);
        return;
    }
    aabbMin = all.Mins();
    aabbMax = all.Maxs();
}

}  // namespace engine
