#pragma once
// Static names for state that belongs to a world. Game code reaches some state through a static
// name (`LevelController::Instance`, a class-wide notification); each world keeps its own value,
// and the static name forwards to the value of the world running on the calling thread (or of a
// world named outright, which scene code prefers: `Instance.in(world())`).
//
//   static constinit engine::WorldInstance<LevelController> Instance;  // a handle per world
//   static constinit engine::PerWorld<StateChange, PlayerMovement> OnChange;  // a value per world
//
// Both are empty objects: the values live in the world (World::slot), made on first use and
// destroyed with it.

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace engine {

// A value of type T per world; `Tag` tells apart two names of the same type.
template <class T, class Tag>
class PerWorld {
public:
    constexpr PerWorld() = default;
    PerWorld(const PerWorld&) = delete;
    PerWorld& operator=(const PerWorld&) = delete;

    static T& in(World& world) { return world.slot<Value>().value; }
    T& get() const { return in(World::current()); }
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }

private:
    struct Value {
        T value{};
    };
};

// A weak handle per world to the one object of type T that names itself there (a scene's
// coordinator). Reads as absent in a world where none has, or once that object is destroyed.
template <class T>
class WorldInstance {
public:
    constexpr WorldInstance() = default;
    WorldInstance(const WorldInstance&) = delete;

    // The object in `world`, or null.
    static T* in(const World& world) {
        const Held* held = world.findSlot<Held>();
        return held != nullptr ? held->ref.get() : nullptr;
    }
    // The object in the world running on the calling thread, or null (also with no world).
    T* get() const {
        const World* world = World::currentOrNull();
        return world != nullptr ? in(*world) : nullptr;
    }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    // The id of the object in the running world (the null id for none).
    ObjectId id() const {
        const T* object = get();
        return object != nullptr ? static_cast<const Object*>(object)->id() : ObjectId{};
    }

    // Names `object` as the instance of its own world (null: of the running world, cleared).
    WorldInstance& operator=(T* object) {
        World& world = object != nullptr ? object->world() : World::current();
        world.slot<Held>().ref = object;
        return *this;
    }

private:
    struct Held {
        Ref<T> ref;
    };
    T* checked() const { return CheckedRead(get(), this); }
};

}  // namespace engine
