#pragma once
// Bullet broad phase with one bounding-volume tree per physics layer. Each step it collides only
// the trees of layer pairs that the layer matrix lets touch, so overlaps inside a crowd whose
// layer ignores itself cost nothing, however dense the crowd gets. Pairs whose boxes no longer
// overlap, or whose layers may no longer touch, leave the pair cache in the same step.
//
// A destroyed proxy leaves its tree at once, but its pairs go in one pass over the pair cache at
// the next step, before the narrow phase sees them: cleaning them one proxy at a time would scan
// every pair for each collider that goes away, and a crowd fight removes hundreds per step.
//
// Pairs of a sphere with a sphere or a box need no contact manifold and no collision algorithm:
// the pair pass tests them exactly itself (the sphere's centre closer to the other shape than its
// radius) and lists the touching ones (touchingSpheres), and they never enter the pair cache. A crowd of
// trigger spheres thus costs no pair-cache insertions and removals, no manifolds and no allocations as its
// members come and go. Every other pair goes through the pair cache and Bullet's narrow phase.
//
// Small spheres (a crowd's members) have trees of their own, for ray and box queries and for pairs
// with other shapes; pairs of two small spheres are found on a grid of each layer's small spheres
// instead (sphere_grid.h), whose cost stays the same per sphere however densely a crowd packs.
//
// Internal to the physics module (Bullet types in the interface): include it only from sources.

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/physics/layer_matrix.h"
#include "platform/physics/sphere_grid.h"

namespace engine {

class LayeredBroadphase final : public btBroadphaseInterface {
public:
    // A proxy's layer is the lowest bit of its collision filter group. The pair cache and the
    // list of touching spheres have room for `pairs` pairs up front; the list of touching spheres
    // and the list of proxies destroyed before the next step grow as proxies are made
    // (contact_room.h), never in a step.
    LayeredBroadphase(const LayerMatrix& layers, int pairs);
    ~LayeredBroadphase() override;
    LayeredBroadphase(const LayeredBroadphase&) = delete;
    LayeredBroadphase& operator=(const LayeredBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    // setAabb for a small sphere whose shape, layer and filter are as at its last box update and
    // whose centre is now `centre`: the same result without reading its object or shape. False
    // (nothing done) when the proxy is no small sphere; use setAabb then.
    bool moveSmallSphere(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                         const btVector3& centre);
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    // Sphere-sphere and sphere-box pairs that passed the pair filter and overlap, found by the last pair
    // pass, in the order found; each pair once.
    struct SpherePair {
        const btCollisionObject* a;
        const btCollisionObject* b;
    };
    const std::vector<SpherePair>& touchingSpheres() const { return touchingSpheres_; }
    // Sphere-sphere and sphere-box pairs the last pass tested (their boxes overlap and the filter let them
    // through).
    size_t sphereTests() const { return sphereTests_; }

    btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

    struct Proxy;

private:
    struct PairCollector;
    // Bullet's collision world cleans a proxy's pairs before destroying it; here they are
    // dropped with the proxy's other pairs at the next step (see above).
    class PairCache final : public btHashedOverlappingPairCache {
    public:
        void cleanProxyFromPairs(btBroadphaseProxy*, btDispatcher*) override {}
        // Sizes the pair array and its hash table for `pairs` pairs.
        void reserve(int pairs);
    };
    // A layer's small spheres, side by side for the grid, and the grid built from them in the
    // current pair pass (if any pair of layers needed it).
    struct LayerSpheres {
        std::vector<Proxy*> proxies;
        std::vector<SphereGrid::Sphere> spheres;
        SphereGrid grid;
        bool gridBuilt = false;
        std::vector<Proxy*> stale;  // Moved since their leaf was last placed.
    };
    // Removes pairs of destroyed proxies, of boxes apart and of layers that may not touch, then
    // frees the destroyed proxies.
    void dropStalePairs(btDispatcher* dispatcher);
    btDbvt& treeOf(const Proxy& proxy);
    void addToGrid(Proxy& proxy);
    // Room for what the proxies alive now may need before the next step: their touching pairs
    // and, should they all go, their places in the list of destroyed ones.
    void makeRoomForProxies();
    void removeFromGrid(Proxy& proxy);
    // A small sphere's entry on its layer's grid follows its proxy; its leaf is marked stale.
    void placeSphere(Proxy& proxy);
    // Lists the touching pairs of layer a's small spheres with layer b's (a's own pairs once when
    // a == b), through b's grid.
    void collideSpheres(int a, int b, PairCollector& collector);
    // Pairs of one layer's small spheres with another's other shapes, through their trees.
    void collideSpheresWithOthers(int spheres, int others, PairCollector& collector);
    // A leaf follows its box (in its tree), reaching ahead along its last move.
    static void placeLeaf(btDbvt& tree, Proxy& proxy);
    // The leaves of small spheres are placed only when a query or a pair pass needs them: a crowd
    // that meets only another crowd never touches its tree while it runs.
    void refreshSphereTree(int layer);
    void refreshSphereTrees();

    const LayerMatrix& layers_;
    std::array<btDbvt, LayerMatrix::kLayerCount> trees_;        // Every proxy but small spheres.
    std::array<btDbvt, LayerMatrix::kLayerCount> sphereTrees_;  // Small spheres.
    std::array<LayerSpheres, LayerMatrix::kLayerCount> spheres_;
    std::array<uint64_t, LayerMatrix::kLayerCount> sphereOptimized_{};  // The pass each was last tidied in.
    uint64_t step_ = 0;                                                 // Pair passes made.
    PairCache pairs_;
    size_t proxyCount_ = 0;  // Made and not yet destroyed.
    std::vector<Proxy*> destroyed_;
    std::vector<SpherePair> touchingSpheres_;
    size_t sphereTests_ = 0;
    btDispatcher* dispatcher_ = nullptr;  // The collision world's; it outlives this.
    btAlignedObjectArray<const btDbvtNode*> rayStack_;
    int nextId_ = 1;
};

}  // namespace engine
