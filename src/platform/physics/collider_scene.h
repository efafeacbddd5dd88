#pragma once
// What the Bullet scene (CollisionScene) and the Box2D scene (ContactScene2D) share: the table of
// registered colliders, each under its slot and the serial of its registration; noticing what
// changed about a collider since the last sync (its pose, shape, scale, layer, trigger flag);
// and which touching pairs report. A backend derives from ColliderScene<Space, Slot, Backend>,
// gives its Slot the common fields by deriving it from ColliderSlot<Space>, and provides
//   create(slot, index, pose)   build the library's object for a new collider at `pose`;
//   destroy(slot)               take it out of the library;
//   update(slot, pose, changes) bring it up to date after a sync found `changes`.
// Only colliders that changed are handed to update(), so a step costs little for those at rest.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/prefetch.h"
#include "platform/core/slot_list.h"
#include "platform/physics/contact_rules.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/pose_tracker.h"

namespace engine {

template <class Space>
struct ColliderSlot {
    typename Space::ColliderType* collider = nullptr;
    uint64_t serial = 0;  // 0 while free.
    PoseTracker pose;
    typename Space::Shape builtShape;
    typename Space::Vector builtScale{0.f};
    int layer = -1;  // -1: filter not set yet.
    bool trigger = false;
    bool warnedPose = false;
};

// What a sync found changed about a collider (its layer and trigger flag are already stored).
struct ColliderChanges {
    bool moved = false;     // Its world pose.
    bool reshape = false;   // Its shape or scale.
    bool refilter = false;  // Its layer or trigger flag, or the layer matrix.
};

template <class Space, class Slot, class Backend>
class ColliderScene {
public:
    using ColliderType = typename Space::ColliderType;

    // Places the collider at its transform now; returns its slot.
    uint32_t add(ColliderType& collider, uint64_t serial) {
        const uint32_t index = slots_.add();
        Slot& s = slots_[index];
        s.collider = &collider;
        s.serial = serial;
        s.pose.refresh(collider.transform());
        WorldPose pose = s.pose.pose();
        if (!pose.finite()) {
            warn(s, "placed at the origin");
            pose = WorldPose{};
        }
        s.layer = collider.gameObject().layer();
        s.trigger = collider.isTrigger;
        s.builtShape = collider.shape();
        s.builtScale = typename Space::Vector(pose.scale);
        backend().create(s, index, pose);
        fresh_.push_back({index, serial});
        return index;
    }
    void remove(uint32_t index) {
        if (index >= slots_.size() || slots_[index].serial == 0) return;
        backend().destroy(slots_[index]);
        slots_.remove(index);
    }
    // The collider registered under the handle, or null.
    ColliderType* find(ColliderHandle handle) const {
        if (handle.slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[handle.slot];
        return s.serial == handle.serial ? s.collider : nullptr;
    }
    size_t size() const { return slots_.inUse(); }

    // The layer matrix the scene filters with; call invalidateFilters() after changing it.
    LayerMatrix& layers() { return layers_; }
    // Every collider re-reads its layer filter at the next sync.
    void invalidateFilters() {
        for (Slot& s : slots_)
            if (s.serial != 0) s.layer = -1;
        readLayers_ = true;
    }
    // Brings every collider whose transform or fields changed up to date. `layerChanges` is the
    // world's count of layer changes (World::layerChanges): while it stays as it was at the last
    // sync, no collider's object is read for its layer.
    void syncTransforms(uint64_t layerChanges) {
        readLayers_ = readLayers_ || layerChanges != seenLayerChanges_;
        seenLayerChanges_ = layerChanges;
        const auto n = static_cast<uint32_t>(slots_.size());
        for (uint32_t i = 0; i < n; ++i) {
            // Two stages ahead: the collider first, then (once it has arrived) what it points at.
            if (i + 2 * kPrefetchAhead < n && slots_[i + 2 * kPrefetchAhead].collider != nullptr)
                PrefetchForRead(slots_[i + 2 * kPrefetchAhead].collider);
            if (i + kPrefetchAhead < n && slots_[i + kPrefetchAhead].collider != nullptr) {
                const ColliderType& ahead = *slots_[i + kPrefetchAhead].collider;
                PrefetchForRead(&ahead.transform());
                if (readLayers_) PrefetchForRead(&ahead.gameObject());
            }
            if (slots_[i].serial != 0) sync(slots_[i]);
        }
        fresh_.clear();
        readLayers_ = false;
    }
    // The same for colliders added since the last sync only: code usually sets a new collider's
    // fields right after adding it, and casts in the same frame should see them.
    void syncFresh() {
        const bool readLayers = readLayers_;
        readLayers_ = true;
        for (const ColliderHandle& h : fresh_)
            if (find(h) != nullptr) sync(slots_[h.slot]);
        readLayers_ = readLayers;
        fresh_.clear();
    }

protected:
    // Adds the touching pair of slots `a` and `b` to `tracker` if it reports trigger contacts.
    void report(uint32_t a, uint32_t b, ContactTracker& tracker) const {
        const Slot& sa = slots_[a];
        const Slot& sb = slots_[b];
        if (TriggerPairReports(*sa.collider, *sb.collider, layers_))
            tracker.add({a, sa.serial}, {b, sb.serial});
    }

    LayerMatrix layers_;  // Before the backend's members, which filter with it.
    SlotList<Slot> slots_;

private:
    Backend& backend() { return static_cast<Backend&>(*this); }

    void warn(Slot& s, const char* outcome) {
        if (!s.warnedPose)
            Log::Error(std::string(Space::kColliderName) + " on \"" + s.collider->gameObject().name() +
                       "\": its transform is not finite; " + outcome);
        s.warnedPose = true;
    }

    void sync(Slot& s) {
        ColliderType& collider = *s.collider;
        ColliderChanges changes;
        changes.moved = s.pose.refresh(collider.transform());
        const WorldPose& pose = s.pose.pose();
        if (!pose.finite()) return warn(s, "left where it was");
        const typename Space::Shape shape = collider.shape();
        const typename Space::Vector scale(pose.scale);
        changes.reshape = !(shape == s.builtShape) || scale != s.builtScale;
        const int layer = readLayers_ ? collider.gameObject().layer() : s.layer;
        changes.refilter = layer != s.layer || collider.isTrigger != s.trigger;
        if (changes.reshape) {
            s.builtShape = shape;
            s.builtScale = scale;
        }
        if (changes.refilter) {
            s.layer = layer;
            s.trigger = collider.isTrigger;
        }
        backend().update(s, pose, changes);
    }

    std::vector<ColliderHandle> fresh_;
    uint64_t seenLayerChanges_ = 0;
    bool readLayers_ = true;  // At the next sync.
};

}  // namespace engine
