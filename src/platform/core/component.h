#pragma once
// Components and the script lifecycle.
//
// A component lives on one game object and is owned by it. `Behaviour` adds the enabled flag;
// `Script` is the base of every game component and carries the lifecycle hooks below. Each hook
// says when the engine calls it:
//
//   Awake        once, when the component's object is first active in the hierarchy (at scene
//                load, at creation from a template, or at the first activation of an object that
//                was created inactive). Runs even if the component is disabled.
//   OnEnable     each time the component becomes enabled while its object is active in the
//                hierarchy; right after Awake the first time.
//   Start        once, before the component's first Update (and before its first FixedUpdate).
//                All objects of a scene run Awake/OnEnable before any of them runs Start.
//   FixedUpdate  on every physics step (0.02 s of scaled time), before the step is simulated.
//   OnTrigger*   trigger contacts, delivered after each physics step (see platform/physics).
//   Update       every frame.
//   LateUpdate   every frame, after tweens and animation.
//   OnDisable    when the component is disabled or its object leaves the active hierarchy,
//                and before OnDestroy.
//   OnDestroy    once, when the object or component is destroyed at the end of the frame, if
//                Awake ran.
//
// Frame order (platform/core/world.h): input; fixed steps (FixedUpdate, physics step, trigger
// callbacks, routines waiting for a physics step); Update; routines waiting for the next frame or
// for seconds; tweens; animation; LateUpdate; destruction of objects destroyed during the frame.

#include <array>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/core/block_storage.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Script;
class Collider2D;
struct TypeInfo;

class Component : public Object {
public:
    ~Component() override;

    // Components are cut from blocks by size class (block_storage.h), so that those of one kind
    // made together lie together for the walks that read them every step.
    static void* operator new(size_t size) { return block_storage::Allocate(size); }
    static void operator delete(void* storage, size_t size) noexcept {
        block_storage::Release(storage, size);
    }
    static void* operator new(size_t size, std::align_val_t alignment) {
        return ::operator new(size, alignment);
    }
    static void operator delete(void* storage, size_t, std::align_val_t alignment) noexcept {
        ::operator delete(storage, alignment);
    }

    GameObject& gameObject() const { return *gameObject_; }
    // The world the object lives in (ask it rather than World::current()).
    World& world() const;
    // Held by the component itself: the per-step walks over thousands of components (physics
    // sync, crowd movement) then skip a read of the owning object.
    Transform& transform() const { return *transform_; }
    const std::string& name() const;

    template <class T>
    T* GetComponent() const;

    // Reflection: the registered type of this component, or null for unregistered types.
    virtual const TypeInfo* typeInfo() const { return nullptr; }

    // Lifecycle hooks: see the table at the top of this file. Engine components (colliders,
    // renderers, ...) use Awake/OnEnable/OnDisable/OnDestroy to join and leave their systems;
    // only scripts receive the per-frame hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The enabled flag. Components without one (Transform) are always enabled.
    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    // True when enabled and the object is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // This component as a script, or null: what a dynamic_cast would give, without walking the
    // type's bases (contact delivery and the lifecycle ask it of every component).
    Script* asScript();

    // Called on a destroyed copy that the world keeps for reuse (world.h, copies kept for
    // reuse), after its OnDisable and OnDestroy, and on a spare made ahead: puts every member
    // that is not an authored field back as a newly constructed component has it (the authored
    // fields are copied from the original again when the spare is taken; the engine resets the
    // lifecycle state), keeping or making the room its buffers need. Returns false when the
    // type cannot be reset so (the default): copies holding it are then never reused.
    virtual bool ResetForReuse() { return false; }

protected:
    Component() = default;
    bool isScript_ = false;  // Set by Script's constructor.

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;  // The owning object outlives its components.
    Transform* transform_ = nullptr;    // The owning object's, which it keeps for life.
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledLive_ = false;  // OnEnable delivered and OnDisable not yet.
};

// Naming kept for readers used to the usual engine vocabulary: every component has the flag.
using Behaviour = Component;

// The per-frame hooks the world calls on every live script that has them, in this order within a
// frame.
enum class ScriptHook { FixedUpdate, Update, LateUpdate };
constexpr size_t kScriptHookCount = 3;

class Script;

// True unless the type T is known to inherit `hook` from Script unchanged (a hook that does
// nothing, which the world then need not call on T). An override the engine cannot see (private)
// counts as one.
template <class T>
constexpr bool OverridesHook(ScriptHook hook);

// Makes a component of type T. The world asks scripts made so only for the hooks their type
// overrides; a script made any other way is asked for every hook.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args);

class Script : public Component {
public:
    Script() { isScript_ = true; }

    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    // Timed routines owned by this script; they end when its object is deactivated or destroyed.
    // Starting a routine that is suspended advances it at once; starting a finished one does
    // nothing. Returns the routine so it can be stopped later.
    Routine StartCoroutine(Routine routine);
    void StopCoroutine(const Routine& routine);
    void StopAllCoroutines();

    // Calls the bindable method `method` of this component by name after `seconds` of game time.
    void Invoke(std::string_view method, float seconds);
    void CancelInvoke();
    bool IsInvoking() const;

private:
    friend class World;
    template <class T, class... Args>
    friend std::unique_ptr<T> MakeComponent(Args&&... args);
    bool started_ = false;
    std::array<bool, kScriptHookCount> hooks_{true, true, true};  // Which the world calls.
    // Index in the world's list of each hook while live and called, else -1.
    std::array<int, kScriptHookCount> hookSlots_{-1, -1, -1};
    int startSlot_ = -1;  // Index in the world's list of scripts waiting for Start.
};

inline Script* Component::asScript() {
    return isScript_ ? static_cast<Script*>(this) : nullptr;
}

template <class T>
constexpr bool OverridesHook(ScriptHook hook) {
    using Inherited = void (Script::*)();
    switch (hook) {
        case ScriptHook::FixedUpdate:
            if constexpr (requires { &T::FixedUpdate; })
                return !std::is_same_v<decltype(&T::FixedUpdate), Inherited>;
            return true;
        case ScriptHook::Update:
            if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), Inherited>;
            return true;
        case ScriptHook::LateUpdate:
            if constexpr (requires { &T::LateUpdate; })
                return !std::is_same_v<decltype(&T::LateUpdate), Inherited>;
            return true;
    }
    return true;
}

template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    if constexpr (std::is_base_of_v<Script, T>) {
        Script& script = *component;
        script.hooks_ = {OverridesHook<T>(ScriptHook::FixedUpdate), OverridesHook<T>(ScriptHook::Update),
                         OverridesHook<T>(ScriptHook::LateUpdate)};
    }
    return component;
}

}  // namespace engine
