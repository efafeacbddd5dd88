#include "platform/physics/layered_broadphase.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <bit>

namespace engine {

namespace {

// Boxes in the trees are this much larger than their colliders' (as in Bullet's own broad
// phase), so a collider that moves a little does not touch the tree.
constexpr btScalar kMargin = 0.05f;
// Node pairs the pair pass may hold pending per tree before its stack grows (16 bytes each).
constexpr int kPairStackSize = 4096;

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
    // For a sphere: its centre and radius where its object stood at the last box update (a
    // sphere's box follows every move of its object).
    bool sphere = false;
    btVector3 centre{0, 0, 0};
    btScalar radius = 0;

    void readSphere() {
        const auto* object = static_cast<const btCollisionObject*>(m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        sphere = shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
        if (!sphere) return;
        centre = object->getWorldTransform().getOrigin();
        radius = static_cast<const btSphereShape*>(shape)->getRadius();
    }
};

// Adds every pair of leaves whose boxes overlap to the pair cache (whose filter has the last
// word), except pairs of two spheres, which it tests and lists itself. Leaves of one tree meet
// themselves too; a leaf never pairs with itself. The trees report each pair of leaves once.
struct LayeredBroadphase::PairCollector final : btDbvt::ICollide {
    PairCollector(btHashedOverlappingPairCache& pairs, std::vector<SpherePair>& spheres)
        : pairs(pairs), spheres(spheres) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        auto* pa = static_cast<Proxy*>(a->data);
        auto* pb = static_cast<Proxy*>(b->data);
        if (pa == pb) return;
        if (pa->m_uniqueId > pb->m_uniqueId) std::swap(pa, pb);
        if (!pa->sphere || !pb->sphere) {
            pairs.addOverlappingPair(pa, pb);
            return;
        }
        if (!pairs.needsBroadphaseCollision(pa, pb)) return;
        ++sphereTests;
        const btScalar reach = pa->radius + pb->radius;
        if ((pa->centre - pb->centre).length2() >= reach * reach) return;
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

LayeredBroadphase::LayeredBroadphase(const LayerMatrix& layers) : layers_(layers) {
    destroyed_.reserve(256);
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
    proxy->readSphere();
    btDbvt& tree = trees_[static_cast<size_t>(proxy->layer)];
    // The pair pass keeps its pending node pairs on the tree's own stack, which would otherwise
    // grow inside the first steps that walk the tree.
    if (tree.m_stkStack.capacity() < kPairStackSize) tree.m_stkStack.reserve(kPairStackSize);
    proxy->leaf = tree.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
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
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->readSphere();
    btDbvt& tree = trees_[static_cast<size_t>(proxy->layer)];
    btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (Intersect(proxy->leaf->volume, box))
        tree.update(proxy->leaf, box, kMargin);  // Only when the box leaves its fattened one.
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
