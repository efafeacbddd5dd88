#pragma once
// A table of slots whose indices stay put: freed slots are reused last-in first-out, so the
// same sequence of adds and removes always hands out the same indices. A free slot always holds
// a default T; telling used slots from free ones is up to T (a null owner, a zero serial...).
// Once the table has grown to its largest size, adding and removing allocate nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class SlotList {
public:
    // Index of a default slot: the one freed last, else a new one at the end. References to
    // slots are invalidated when the table grows.
    uint32_t add() {
        if (!free_.empty()) {
            const uint32_t index = free_.back();
            free_.pop_back();
            return index;
        }
        slots_.emplace_back();
        // Every slot may be freed at once: the free list grows with the table, never in remove.
        if (free_.capacity() < slots_.capacity()) free_.reserve(slots_.capacity());
        return static_cast<uint32_t>(slots_.size() - 1);
    }

    // Resets the slot to a default T and frees it. The caller makes sure the slot is in use.
    void remove(uint32_t index) {
        slots_[index] = T{};
        free_.push_back(index);
    }

    // Slots in use.
    size_t inUse() const { return slots_.size() - free_.size(); }

    // Every slot, free ones included: valid indices are those below size().
    size_t size() const { return slots_.size(); }
    T& operator[](uint32_t index) { return slots_[index]; }
    const T& operator[](uint32_t index) const { return slots_[index]; }
    T* begin() { return slots_.data(); }
    T* end() { return slots_.data() + slots_.size(); }
    const T* begin() const { return slots_.data(); }
    const T* end() const { return slots_.data() + slots_.size(); }
    // Index of a slot of this table, from a reference to it.
    uint32_t indexOf(const T& slot) const { return static_cast<uint32_t>(&slot - slots_.data()); }

private:
    std::vector<T> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace engine
