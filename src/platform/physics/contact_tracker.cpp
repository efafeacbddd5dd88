/*
 * Turns touching pairs into events by merging two sorted lists. During a step add() fills
 * current_; finishStep() sorts it, walks it against previous_, then swaps the two so that this
 * step becomes the next one's past.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>

namespace engine {

namespace {

bool PairLess(const ContactEvent& x, const ContactEvent& y) {
    if (x.a.serial != y.a.serial) return x.a.serial < y.a.serial;
    return x.b.serial < y.b.serial;
}

bool SamePair(const ContactEvent& x, const ContactEvent& y) {
    return x.a.serial == y.a.serial && x.b.serial == y.b.serial;
}

}  // namespace

void ContactTracker::reserve(size_t pairs) {
    previous_.reserve(pairs);
    current_.reserve(pairs);
}

void ContactTracker::add(ColliderHandle x, ColliderHandle y) {
    // Lower serial first, so (7, 3) and (3, 7) count as one pair.
    if (y.serial < x.serial) std::swap(x, y);
    current_.push_back({ContactPhase::Stay, x, y});
}

void ContactTracker::finishStep(std::vector<ContactEvent>& events) {
    std::sort(current_.begin(), current_.end(), PairLess);
    // unique() drops only neighbouring duplicates, so it relies on the sort.
    current_.erase(std::unique(current_.begin(), current_.end(), SamePair), current_.end());

    size_t i = 0;  // previous_
    size_t j = 0;  // current_
    // With previous (1,2), (1,4) and current (1,4), (2,3), this emits Exit (1,2), Stay (1,4),
    // Enter (2,3).
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() || (i < previous_.size() && PairLess(previous_[i], current_[j]))) {
            events.push_back({ContactPhase::Exit, previous_[i].a, previous_[i].b});
            ++i;
        } else if (i == previous_.size() || PairLess(current_[j], previous_[i])) {
            events.push_back({ContactPhase::Enter, current_[j].a, current_[j].b});
            ++j;
        } else {
            events.push_back({ContactPhase::Stay, current_[j].a, current_[j].b});
            ++i;
            ++j;
        }
    }
    // Swapping keeps both buffers' capacity for later steps.
    std::swap(previous_, current_);
    current_.clear();
}

void ContactTracker::clear() {
    previous_.clear();
    current_.clear();
}

}  // namespace engine
