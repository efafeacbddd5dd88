#include "platform/physics/layered_broadphase.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <bit>

#include "platform/core/block_storage.h"
#include "platform/physics/contact_room.h"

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
// Spheres up to this radius are found on their layer's grid; a larger one (an area trigger) would
// make every cell that large, so it stays in the tree of other shapes.
constexpr btScalar kLargestGridRadius = 1;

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
    // Side by side with the proxies made before and after it (block_storage.h).
    static void* operator new(size_t size) { return block_storage::Allocate(size); }
    static void operator delete(void* storage, size_t size) noexcept {
        block_storage::Release(storage, size);
    }
    // What a small sphere's move reads and writes sits in one cache line after Bullet's part
    // (which holds the box), so that moving a crowd touches two lines per member.
    btDbvtNode* leaf = nullptr;  // Null once destroyed.
    int layer = 0;
    int gridIndex = -1;   // In its layer's small spheres; -1 when it is not one.
    int staleIndex = -1;  // In its layer's list of small spheres whose leaf lags their box.
    enum class Kind : uint8_t { Other, Sphere, Box };
    Kind kind = Kind::Other;
    // For a sphere (its centre and radius) and a box (its pose and half extents): where its
    // object stood at the last box update (the box follows every move of its object). A sphere
    // that only moved updates its centre alone; its pose's turn is never read.
    btScalar radius = 0;
    btVector3 centre{0, 0, 0};
    btVector3 lastMove{0, 0, 0};  // Of its box's centre, at its last box update.
    btTransform pose = btTransform::getIdentity();
    btVector3 halfExtents{0, 0, 0};

    void readShape() {
        const auto* object = static_cast<const btCollisionObject*>(m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        pose = object->getWorldTransform();
        centre = pose.getOrigin();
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
    bool small() const { return kind == Kind::Sphere && radius <= kLargestGridRadius; }
    SphereGrid::Sphere sphere() const { return {centre, radius}; }
};

namespace {

// True when a sphere and a sphere or box overlap (closer than touching, not merely within a
// margin), as Bullet's shape tests would find.
bool Overlap(const LayeredBroadphase::Proxy& a, const LayeredBroadphase::Proxy& b) {
    using Kind = LayeredBroadphase::Proxy::Kind;
    const auto& sphere = a.kind == Kind::Sphere ? a : b;
    const auto& other = a.kind == Kind::Sphere ? b : a;
    const btVector3& centre = sphere.centre;
    if (other.kind == Kind::Sphere) {
        const btScalar reach = sphere.radius + other.radius;
        return (centre - other.centre).length2() < reach * reach;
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
    // Two small spheres found overlapping on a grid: listed if the filter lets them touch.
    void Touching(Proxy* pa, Proxy* pb) {
        if (pa->m_uniqueId > pb->m_uniqueId) std::swap(pa, pb);
        if (!pairs.needsBroadphaseCollision(pa, pb)) return;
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
    if (proxy->small()) addToGrid(*proxy);
    btDbvt& tree = treeOf(*proxy);
    // The pair pass keeps its pending node pairs on the tree's own stack, which would otherwise
    // grow inside the first steps that walk the tree.
    if (tree.m_stkStack.capacity() < kPairStackSize) tree.m_stkStack.reserve(kPairStackSize);
    proxy->leaf = tree.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    SpreadTies(proxy->leaf);
    ++proxyCount_;
    makeRoomForProxies();
    return proxy;
}

void LayeredBroadphase::makeRoomForProxies() {
    const size_t pairs = kTouchingPairsPerCollider * proxyCount_;
    if (pairs > touchingSpheres_.capacity())
        touchingSpheres_.reserve(GrownRoom(touchingSpheres_.capacity(), pairs));
    // Every proxy alive may go before the next step, joining those that went already.
    const size_t going = destroyed_.size() + proxyCount_;
    if (going > destroyed_.capacity()) destroyed_.reserve(GrownRoom(destroyed_.capacity(), going));
}

btDbvt& LayeredBroadphase::treeOf(const Proxy& proxy) {
    const auto layer = static_cast<size_t>(proxy.layer);
    return proxy.gridIndex >= 0 ? sphereTrees_[layer] : trees_[layer];
}

void LayeredBroadphase::addToGrid(Proxy& proxy) {
    LayerSpheres& layer = spheres_[static_cast<size_t>(proxy.layer)];
    proxy.gridIndex = static_cast<int>(layer.proxies.size());
    layer.proxies.push_back(&proxy);
    layer.spheres.push_back(proxy.sphere());
    // Made here, with the collider, so that no step grows the grid or the stale list.
    layer.grid.reserve(layer.spheres.capacity());
    layer.stale.reserve(layer.spheres.capacity());
}

void LayeredBroadphase::removeFromGrid(Proxy& proxy) {
    LayerSpheres& layer = spheres_[static_cast<size_t>(proxy.layer)];
    const auto index = static_cast<size_t>(proxy.gridIndex);
    Proxy* last = layer.proxies.back();
    layer.proxies[index] = last;
    layer.spheres[index] = layer.spheres.back();
    last->gridIndex = static_cast<int>(index);
    layer.proxies.pop_back();
    layer.spheres.pop_back();
    proxy.gridIndex = -1;
    if (proxy.staleIndex >= 0) {
        const auto at = static_cast<size_t>(proxy.staleIndex);
        Proxy* lastStale = layer.stale.back();
        layer.stale[at] = lastStale;
        lastStale->staleIndex = static_cast<int>(at);
        layer.stale.pop_back();
        proxy.staleIndex = -1;
    }
}

void LayeredBroadphase::destroyProxy(btBroadphaseProxy* base, btDispatcher* dispatcher) {
    auto* proxy = static_cast<Proxy*>(base);
    treeOf(*proxy).remove(proxy->leaf);
    if (proxy->gridIndex >= 0) removeFromGrid(*proxy);
    proxy->leaf = nullptr;
    --proxyCount_;
    destroyed_.push_back(proxy);
    dispatcher_ = dispatcher;
}

bool LayeredBroadphase::moveSmallSphere(btBroadphaseProxy* base, const btVector3& aabbMin,
                                        const btVector3& aabbMax, const btVector3& centre) {
    auto* proxy = static_cast<Proxy*>(base);
    if (proxy->gridIndex < 0) return false;
    proxy->lastMove = ((aabbMin + aabbMax) - (proxy->m_aabbMin + proxy->m_aabbMax)) * 0.5f;
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->centre = centre;
    placeSphere(*proxy);
    return true;
}

void LayeredBroadphase::placeSphere(Proxy& proxy) {
    // Its leaf follows when a ray, a box query or a pair with another shape needs it.
    LayerSpheres& layer = spheres_[static_cast<size_t>(proxy.layer)];
    layer.spheres[static_cast<size_t>(proxy.gridIndex)] = proxy.sphere();
    if (proxy.staleIndex < 0) {
        proxy.staleIndex = static_cast<int>(layer.stale.size());
        layer.stale.push_back(&proxy);
    }
}

void LayeredBroadphase::setAabb(btBroadphaseProxy* base, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* /*dispatcher*/) {
    auto* proxy = static_cast<Proxy*>(base);
    const btVector3 moved = ((aabbMin + aabbMax) - (proxy->m_aabbMin + proxy->m_aabbMax)) * 0.5f;
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->readShape();
    btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (proxy->small() != (proxy->gridIndex >= 0)) {
        // Its shape changed kind or size: it moves to the other tree, placed afresh.
        treeOf(*proxy).remove(proxy->leaf);
        if (proxy->gridIndex >= 0)
            removeFromGrid(*proxy);
        else
            addToGrid(*proxy);
        proxy->leaf = treeOf(*proxy).insert(box, proxy);
        SpreadTies(proxy->leaf);
        return;
    }
    proxy->lastMove = moved;
    if (proxy->gridIndex >= 0) {
        placeSphere(*proxy);
        return;
    }
    placeLeaf(trees_[static_cast<size_t>(proxy->layer)], *proxy);
}

void LayeredBroadphase::placeLeaf(btDbvt& tree, Proxy& proxy) {
    btDbvtVolume box = btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax);
    if (Intersect(proxy.leaf->volume, box))
        // Only when the box leaves its fattened one, which reaches ahead along the last move.
        tree.update(proxy.leaf, box, proxy.lastMove * kPredictedSteps, kMargin);
    else
        tree.update(proxy.leaf, box);  // A jump: placed afresh.
}

void LayeredBroadphase::refreshSphereTree(int layerIndex) {
    LayerSpheres& layer = spheres_[static_cast<size_t>(layerIndex)];
    btDbvt& tree = sphereTrees_[static_cast<size_t>(layerIndex)];
    for (Proxy* proxy : layer.stale) {
        placeLeaf(tree, *proxy);
        proxy->staleIndex = -1;
    }
    layer.stale.clear();
}

void LayeredBroadphase::refreshSphereTrees() {
    for (int layer = 0; layer < LayerMatrix::kLayerCount; ++layer) refreshSphereTree(layer);
}

void LayeredBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void LayeredBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                                btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                                const btVector3& aabbMax) {
    refreshSphereTrees();
    RayVisitor visitor(rayCallback);
    for (const auto* trees : {&trees_, &sphereTrees_})
        for (const btDbvt& tree : *trees) {
            if (tree.empty()) continue;
            tree.rayTestInternal(tree.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse,
                                 rayCallback.m_signs, rayCallback.m_lambda_max, aabbMin, aabbMax, rayStack_,
                                 visitor);
        }
}

void LayeredBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                 btBroadphaseAabbCallback& callback) {
    refreshSphereTrees();
    BoxVisitor visitor(callback);
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (const auto* trees : {&trees_, &sphereTrees_})
        for (const btDbvt& tree : *trees)
            if (!tree.empty()) tree.collideTV(tree.m_root, box, visitor);
}

void LayeredBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    dispatcher_ = dispatcher;
    ++step_;
    touchingSpheres_.clear();
    PairCollector collector(pairs_, touchingSpheres_);
    for (btDbvt& tree : trees_)
        if (!tree.empty()) tree.optimizeIncremental(1);
    for (LayerSpheres& layer : spheres_) layer.gridBuilt = false;
    // Each pair of proxies is met once: other shapes with other shapes, small spheres with other
    // shapes (both ways round between two layers) on the trees, small spheres with small spheres
    // on the grids.
    const auto collide = [&collector](btDbvt& a, btDbvt& b) {
        if (!a.empty() && !b.empty()) a.collideTTpersistentStack(a.m_root, b.m_root, collector);
    };
    for (int a = 0; a < LayerMatrix::kLayerCount; ++a) {
        const auto la = static_cast<size_t>(a);
        for (int b = a; b < LayerMatrix::kLayerCount; ++b) {
            if (!layers_.collide(a, b)) continue;
            const auto lb = static_cast<size_t>(b);
            collide(trees_[la], trees_[lb]);
            collideSpheresWithOthers(a, b, collector);
            if (a != b) collideSpheresWithOthers(b, a, collector);
            collideSpheres(a, b, collector);
        }
    }
    sphereTests_ = collector.sphereTests;
    dropStalePairs(dispatcher);
}

void LayeredBroadphase::collideSpheresWithOthers(int spheres, int others, PairCollector& collector) {
    btDbvt& sphereTree = sphereTrees_[static_cast<size_t>(spheres)];
    btDbvt& otherTree = trees_[static_cast<size_t>(others)];
    if (sphereTree.empty() || otherTree.empty()) return;
    refreshSphereTree(spheres);
    if (sphereOptimized_[static_cast<size_t>(spheres)] != step_) {
        sphereTree.optimizeIncremental(1);
        sphereOptimized_[static_cast<size_t>(spheres)] = step_;
    }
    sphereTree.collideTTpersistentStack(sphereTree.m_root, otherTree.m_root, collector);
}

void LayeredBroadphase::collideSpheres(int a, int b, PairCollector& collector) {
    LayerSpheres& from = spheres_[static_cast<size_t>(a)];
    LayerSpheres& to = spheres_[static_cast<size_t>(b)];
    if (from.spheres.empty() || to.spheres.empty()) return;
    if (!to.gridBuilt) {
        to.grid.build(to.spheres.data(), to.spheres.size());
        to.gridBuilt = true;
    }
    // A layer's own pairs once each: sphere i meets only the spheres after it.
    for (size_t i = 0; i < from.spheres.size(); ++i)
        collector.sphereTests += to.grid.overlapping(from.spheres[i], a == b ? i + 1 : 0, [&](size_t j) {
            collector.Touching(from.proxies[i], to.proxies[j]);
        });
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
    // Bullet declares this const; the sphere trees' leaves catch up with their boxes first.
    const_cast<LayeredBroadphase*>(this)->refreshSphereTrees();
    bool any = false;
    btDbvtVolume all;
    for (const auto* trees : {&trees_, &sphereTrees_})
        for (const btDbvt& tree : *trees) {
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
