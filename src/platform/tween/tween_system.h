#pragma once
// The frame-loop side of tweens: a pool of tween records advanced in the tween phase. The app and
// test fixtures add one to their world (`world.addSystem(&tweens)`); the creating functions of
// tween.h find it through the current world. See tween.h for the model.
//
// The pool grows in blocks that never move, so a record's address is stable while callbacks run;
// ended tweens go back to a free list at the end of the tween phase and are reused, so a steady
// frame allocates nothing. The system is an engine object: Tween handles hold a weak reference to
// it and read as inactive once it is gone.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_record.h"

namespace engine {

class TweenSystem final : public System, public Object {
public:
    // Pre-allocates room for `initialCapacity` tweens alive at once (the pool grows beyond it).
    explicit TweenSystem(size_t initialCapacity = 1024);
    ~TweenSystem() override;

    // The TweenSystem of the current world, or null.
    static TweenSystem* current();

    void onTweens(float deltaTime) override;

    // Tweens alive (started or waiting).
    size_t activeCount() const { return live_; }
    // Ends every tween quietly (no callbacks).
    void Clear();

    // --- Used by Tween and the creating functions --------------------------------------------
    Tween create(TweenKind kind, Transform& target, glm::vec3 end, int axis, float duration, RotateMode mode,
                 glm::vec3 up);
    TweenRecord* resolve(uint32_t index, uint32_t generation);
    void kill(TweenRecord& record, bool complete);
    void restart(TweenRecord& record, bool includeDelay);
    int killAll(ObjectId target, bool complete);

private:
    static constexpr uint32_t kBlockSize = 256;

    TweenRecord& slot(uint32_t index) { return blocks_[index / kBlockSize][index % kBlockSize]; }
    void addBlock();
    void advance(TweenRecord& record, float deltaTime);
    void startup(TweenRecord& record, Transform& target);
    // Puts the value where loop `loop` is at linear progress t.
    void applyAt(TweenRecord& record, Transform& target, int loop, float t);
    // Jumps to the end of the last loop and runs the final callbacks, then releases the record.
    void finish(TweenRecord& record, Transform& target, bool fireStepComplete);
    void release(TweenRecord& record);
    bool targetGone(const TweenRecord& record, Transform*& target) const;

    std::vector<std::unique_ptr<TweenRecord[]>> blocks_;
    uint32_t slotCount_ = 0;        // Slots handed out so far (free or live).
    std::vector<uint32_t> active_;  // Slots of live tweens in start order (dead ones until compacted).
    std::vector<uint32_t> free_;    // Released slots, reused last-in first-out.
    size_t live_ = 0;
};

}  // namespace engine
