#pragma once
// An ordered list whose entries leave a hole when they go: removing costs O(1) and never
// disturbs a walk over the list that is in progress, and compact() closes the holes later,
// keeping the order. The frame loop's lists (objects, scripts, routines), the renderer's
// component lists, the animation system and code listeners all walk their entries in the order
// they were added, so a run repeats exactly.
//
// A hole is an entry that tests false: a null pointer, an empty function, or an entry type with
// an explicit operator bool (a finished routine). Entries that keep their own index, so that
// they can leave in O(1), are told their new index when compact() moves them. Once the list has
// grown to its largest size, adding, removing and compacting allocate nothing.

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class HoleList {
public:
    void reserve(size_t capacity) { entries_.reserve(capacity); }
    size_t capacity() const { return entries_.capacity(); }

    // Adds at the end; returns the entry's index (valid until the next compact()).
    size_t add(T entry) {
        entries_.push_back(std::move(entry));
        return entries_.size() - 1;
    }
    // Turns the entry at `index` into a hole.
    void removeAt(size_t index) {
        entries_[index] = T{};
        ++holes_;
    }
    // Records that an entry has turned into a hole by itself (a routine that finished).
    void holeMade() { ++holes_; }
    bool hasHoles() const { return holes_ != 0; }

    // Closes the holes, keeping the order; `moved(entry, newIndex)` is called for every entry
    // that moves, so entries that know their index can update it.
    template <class Moved>
    void compact(Moved&& moved) {
        if (holes_ == 0) return;
        size_t kept = 0;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (!static_cast<bool>(entries_[i])) continue;
            if (kept != i) {
                entries_[kept] = std::move(entries_[i]);
                moved(entries_[kept], kept);
            }
            ++kept;
        }
        entries_.resize(kept);
        holes_ = 0;
    }
    // compact() once the holes made since the last one are an eighth of the list: a list of
    // thousands that loses a few entries a frame is then walked and renumbered every few dozen
    // frames rather than every frame, at the cost of skipping its holes meanwhile.
    template <class Moved>
    void compactWhenWorthIt(Moved&& moved) {
        if (holes_ * 8 >= entries_.size()) compact(moved);
    }
    void compact() {
        compact([](T&, size_t) {});
    }
    void clear() {
        entries_.clear();
        holes_ = 0;
    }

    // Entries, holes included, in the order they were added.
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    T& operator[](size_t index) { return entries_[index]; }
    const T& operator[](size_t index) const { return entries_[index]; }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto rbegin() const { return entries_.rbegin(); }
    auto rend() const { return entries_.rend(); }
    // Entries that are not holes (a walk over the list).
    size_t count() const {
        size_t n = 0;
        for (const T& e : entries_) n += static_cast<bool>(e);
        return n;
    }

private:
    std::vector<T> entries_;
    size_t holes_ = 0;  // Made since the last compact(); at least the holes there are.
};

}  // namespace engine
