#pragma once
// Turns the set of touching collider pairs found by each physics step into enter, stay and exit
// events. Shared by the 3D and 2D worlds; knows nothing of the physics library.
//
// A collider is named by its slot in its world's table and the serial of its registration: a
// collider that is disabled and enabled again gets a new serial, so its old contacts are not
// mistaken for current ones. Pairs are sorted by serial, so events come out in the order the
// colliders were registered, whatever order the physics library found them in.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct ColliderHandle {
    uint32_t slot = 0;
    uint64_t serial = 0;  // 0 names no collider.
};

enum class ContactPhase : uint8_t { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase;
    ColliderHandle a;  // The collider registered first.
    ColliderHandle b;
};

class ContactTracker {
public:
    // Room for this many touching pairs before the buffers grow.
    void reserve(size_t pairs);
    size_t capacity() const {
        return previous_.capacity() < current_.capacity() ? previous_.capacity() : current_.capacity();
    }

    // Records a pair touching in this step; order of the two does not matter.
    void add(ColliderHandle x, ColliderHandle y);

    // Ends the step: sorts this step's pairs, compares them with the previous step's and appends
    // one event per pair to `events`, in pair order: Enter for a new pair, Stay for one that goes
    // on, Exit for one that ended. An Exit may name a collider that has since been unregistered;
    // the caller drops those (a collider that goes away forgets its contacts silently).
    void finishStep(std::vector<ContactEvent>& events);

    // Pairs touching at the end of the last finished step.
    const std::vector<ContactEvent>& touching() const { return previous_; }
    void clear();

private:
    // Both lists hold Stay-phase entries sorted by (a.serial, b.serial).
    std::vector<ContactEvent> previous_;
    std::vector<ContactEvent> current_;
};

}  // namespace engine
