#pragma once
// Engine objects and weak handles.
//
// Every engine object (game objects, components, data assets) registers in its thread's slot
// table (objects never cross threads: each world runs on one thread). A `Ref<T>` stores a slot index and the
// slot's generation; once the object is destroyed the slot's generation moves on and every `Ref` to it reads
// as absent. Generations are never reused, so a handle can never come to name a different object. Raw
// pointers are only valid within the current frame: anything kept across frames is a `Ref`.

#include <cstdint>
#include <string>

#include "platform/core/slot_list.h"

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is the null id.
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return generation != 0; }
};

class Object;

class ObjectRegistry {
public:
    static ObjectId add(Object* object);
    static void remove(ObjectId id);
    static Object* resolve(ObjectId id) {
        const Table* table = table_;
        if (table == nullptr || id.index >= table->slots.size()) return nullptr;
        const Slot& s = table->slots[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    // Number of live objects of this thread (for tests and diagnostics).
    static size_t liveCount() { return table_ != nullptr ? table_->live : 0; }

    // While one of these lives on a thread, objects made there take no id: the spare copies a
    // world keeps for reuse (world.h) are made this way, so that they use no slot and no
    // generation until a copy takes them and the ids a run hands out stay the same.
    class Unregistered {
    public:
        Unregistered() { ++unregistered_; }
        ~Unregistered() { --unregistered_; }
        Unregistered(const Unregistered&) = delete;
        Unregistered& operator=(const Unregistered&) = delete;
    };
    static bool registering() { return unregistered_ == 0; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    struct Table {
        SlotList<Slot> slots;
        uint32_t nextGeneration = 1;
        size_t live = 0;
    };
    static Table& table();
    // A plain pointer, so that resolving needs no thread-local initialisation check.
    static constinit thread_local Table* table_;
    static constinit thread_local int unregistered_;
};

// Base of everything a handle can name.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId id() const { return id_; }
    // True once destruction has been requested; the object stays usable until the frame's end.
    bool isDestroyPending() const { return destroyPending_; }

private:
    friend class World;
    ObjectId id_;
    bool destroyPending_ = false;
};

// Reports a read through a handle that names nothing (debug builds check every -> and *), saying
// which object and field hold the handle, and stops the program.
[[noreturn]] void NullReferenceRead(const void* handle);
// The object read through `handle`; debug builds stop the program on a read of nothing.
template <class T>
T* CheckedRead(T* object, const void* handle) {
#ifndef NDEBUG
    if (object == nullptr) NullReferenceRead(handle);
#else
    (void)handle;
#endif
    return object;
}
// Names the field a handle lives in ("object \"Level/Gate\", Gate.QuantityText"), or "" when it
// is no authored field; the data layer installs one that walks the declared fields.
using HandleDescriber = std::string (*)(const void* handle);
void SetHandleDescriber(HandleDescriber describer);

// Weak handle to an engine object of type T. Reads as absent once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(ObjectRegistry::resolve(id_)); }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* checked() const { return CheckedRead(get(), this); }

    ObjectId id_;
};

}  // namespace engine
