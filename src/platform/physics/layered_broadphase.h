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
// Internal to the physics module (Bullet types in the interface): include it only from sources.

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/physics/layer_matrix.h"

namespace engine {

class LayeredBroadphase final : public btBroadphaseInterface {
public:
    // A proxy's layer is the lowest bit of its collision filter group. The pair cache and the
    // list of touching spheres have room for `pairs` pairs up front.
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
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    // Sphere-sphere and sphere-box pairs that passed the pair filter and overlap, found by the last pair
    // pass, in the order found; each pair once. Room for `pairs` is made up front.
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
    // Removes pairs of destroyed proxies, of boxes apart and of layers that may not touch, then
    // frees the destroyed proxies.
    void dropStalePairs(btDispatcher* dispatcher);

    const LayerMatrix& layers_;
    std::array<btDbvt, LayerMatrix::kLayerCount> trees_;
    PairCache pairs_;
    std::vector<Proxy*> destroyed_;
    std::vector<SpherePair> touchingSpheres_;
    size_t sphereTests_ = 0;
    btDispatcher* dispatcher_ = nullptr;  // The collision world's; it outlives this.
    btAlignedObjectArray<const btDbvtNode*> rayStack_;
    int nextId_ = 1;
};

}  // namespace engine
