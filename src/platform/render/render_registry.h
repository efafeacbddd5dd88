#pragma once
// Internal to the renderer: the enabled render components of one world (each world has its own),
// each list in the order the components
// were enabled, so every frame walks them in the same order. Components join in OnEnable and
// leave in OnDisable, which the world runs before any component is destroyed; a leaving
// component leaves a hole that the next compact() closes, so leaving costs O(1).

#include <algorithm>
#include <cstddef>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/core/hole_list.h"

namespace engine {

class World;
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class TextLabel;

// T has a member `int listSlot_ = -1` that this list may touch (friend).
template <class T>
class ComponentList {
public:
    void add(T* c) {
        if (c->listSlot_ >= 0) return;
        c->listSlot_ = static_cast<int>(items_.add(c));
    }
    void remove(T* c) {
        if (c->listSlot_ < 0) return;
        items_.removeAt(static_cast<size_t>(c->listSlot_));
        c->listSlot_ = -1;
    }
    // Closes the holes, keeping order.
    void compact() {
        items_.compact([](T* c, size_t index) { c->listSlot_ = static_cast<int>(index); });
    }
    // Components of the type that exist, enabled or not: a type whose constructor and
    // destructor report here gets room for all of them when they are made, so enabling one in a
    // later frame (a pooled object shown again) never grows the list.
    void created() {
        ++alive_;
        if (items_.capacity() < alive_) items_.reserve(std::max(alive_, 2 * items_.capacity()));
    }
    void destroyed() { --alive_; }
    size_t alive() const { return alive_; }

    // Entries may be null until compact().
    const HoleList<T*>& items() const { return items_; }
    size_t sizeWithHoles() const { return items_.size(); }

private:
    HoleList<T*> items_;
    size_t alive_ = 0;
};

struct RenderRegistry {
    ComponentList<Camera> cameras;
    ComponentList<Light> lights;
    ComponentList<MeshRenderer> meshRenderers;
    ComponentList<ParticleSystem> particleSystems;
    ComponentList<TextLabel> textLabels;
    // Particles the pools of every particle system that exists hold, enabled or not (a spare
    // effect kept for reuse included), so the draw list has room for a burst of any of them.
    size_t particleRoom = 0;
    // What the user interface shows this frame (screen pixels: min x, min y, max x, max y, origin
    // lower-left), written by the interface before the frame is drawn: camera-facing labels keep
    // clear of it.
    std::vector<glm::vec4> interfaceRects;

    // The registry of `world`, or of the world running on the calling thread.
    static RenderRegistry& of(World& world);
    static RenderRegistry& get();
    void compactAll();
};

}  // namespace engine
