#pragma once
// The world: every live game object and scene, its clock, the frame loop, timed routines, delayed
// calls and delayed destruction. A world is current on the thread that made it
// (`World::current()`, until it is destroyed); the static names (`Time`, the game's singletons)
// reach the world running on the calling thread, so worlds on different threads run side by
// side. Tests make one per test, the game one per run.
//
// One frame (`Step`), in order:
//   1. input                               (systems' onInput)
//   2. pending Starts
//   3. fixed steps of 0.02 s scaled time:  FixedUpdate, physics step and trigger callbacks
//                                          (systems' onFixedStep), routines waiting for a step
//   4. pending Starts, then Update
//   5. routines waiting for the next frame, frames or seconds; delayed calls by name
//   6. tweens, animation                   (systems' onTweens, onAnimation)
//   7. LateUpdate, then systems' onLateUpdate (camera-late work, UI layout)
//   8. delayed destructions that fell due, then every object destroyed during the frame goes
//   9. render                              (systems' onRender)
// Time scale 0 stops fixed steps, scaled waits and tweens. Frame time is capped at 1/3 s, and a
// frame runs at most 32 fixed steps: time left over when a frame hits that cap is dropped.

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/hole_list.h"
#include "platform/core/message_arg.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace engine {

// A scene: a named set of root objects. Loading and unloading from files is the scene manager's
// work (platform/data); the world only keeps the scenes and their objects.
class Scene {
public:
    int handle() const { return handle_; }
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    // A hidden scene (the one holding the live templates) is left out of the lookups over the
    // loaded scenes: FindObjectOfType, FindObjectsOfType, FindWithTag and Find.
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    void GetRootGameObjects(std::vector<GameObject*>& out) const;

private:
    friend class World;
    const World* world_ = nullptr;
    int handle_ = 0;
    std::string name_;
    std::string path_;
    int buildIndex_ = -1;
    bool loaded_ = true;
    bool hidden_ = false;
};

// Frame-loop participants below the game: physics, tweens, animation, input, rendering, UI.
class System {
public:
    virtual ~System() = default;
    virtual void onInput() {}
    virtual void onFixedStep(float /*fixedDeltaTime*/) {}
    virtual void onTweens(float /*deltaTime*/) {}
    virtual void onAnimation(float /*deltaTime*/) {}
    virtual void onLateUpdate() {}
    virtual void onRender() {}
};

// By-name method calls (messages, delayed calls) and object copies go through the component
// declarations of the data layer, which installs these when it starts.
class MethodDispatcher {
public:
    virtual ~MethodDispatcher() = default;
    // Calls `method` on `component` if its type has a bindable method of that name taking `arg`.
    virtual bool invoke(Component& component, std::string_view method, const MessageArg& arg) = 0;
};

class ObjectCloner {
public:
    virtual ~ObjectCloner() = default;
    virtual GameObject* clone(const GameObject& original, Transform* parent) = 0;
    // A spare copy of `original` made ahead (World::ReserveCopies): an object from
    // World::CreateSpareObject with the components a copy gets, made under
    // ObjectRegistry::Unregistered, and the original's authored fields (so that its strings and
    // lists have their room); no lifecycle runs. Null when the cloner makes none.
    virtual GameObject* makeSpare(const GameObject& /*original*/) { return nullptr; }
};

size_t NewWorldSlotIndex();

// The process-wide number of an attachable type (see World::slot).
template <class T>
struct WorldSlot {
    static size_t index() {
        static const size_t assigned = NewWorldSlotIndex();
        return assigned;
    }
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world running on the calling thread; asking with none running is a fault of the
    // caller (reported, then the program stops).
    static World& current() {
        World* w = current_;
        if (w == nullptr) [[unlikely]]
            NoWorldRunning();
        return *w;
    }
    static World* currentOrNull() { return current_; }

    // This world's clock (what `Time` reads while the world is current).
    Clock& clock() { return clock_; }
    // Moves on whenever an object of this world changes layer: a system that follows layers
    // (physics) need read no object's layer while it stays the same.
    uint64_t layerChanges() const { return layerChanges_; }

    // --- State attached by the layers above ------------------------------------------------
    // A world holds at most one value of each attached type: the stores and registries of the
    // layers above this one (which this file does not know), made on first use and destroyed
    // with the world, after its objects, newest first. A lookup indexes a small array by a
    // number each type gets once per process, so it is cheap; frame loops still keep the
    // pointer. A type whose constructor is private befriends `engine::World`.
    //
    // The value of type T, made by `T()` on first use.
    template <class T>
    T& slot();
    // The value of type T made with `args` (it must not exist yet).
    template <class T, class... Args>
    T& emplaceSlot(Args&&... args);
    // The value of type T, or null when there is none (made, or provided below).
    template <class T>
    T* findSlot() const {
        const size_t index = WorldSlot<T>::index();
        return index < slotValues_.size() ? static_cast<T*>(slotValues_[index]) : nullptr;
    }
    // Names an object owned elsewhere as this world's T (null withdraws it): a system owned by
    // the engine's set of systems that its components look up (`findSlot<T>()`).
    template <class T>
    void provideSlot(T* instance);
    // Destroys this world's value of type T now (the next `slot<T>()` makes a fresh one).
    template <class T>
    void resetSlot();

    // --- Objects -------------------------------------------------------------------------
    // Creates an active, empty object in the active scene (or under `parent`).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Copies a live object with its components and children; references inside the copy point
    // into the copy. Awake/OnEnable of the copy run inside this call.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // --- Copies kept for reuse ---
    // A copy made by Instantiate that is destroyed at a frame's end while its original lives is
    // kept as a spare of that original instead of being freed, children and all, when every
    // component in it can be reset (Component::ResetForReuse) and it still has its original's
    // shape: the same children in the same order, each object with its original's components.
    // Its objects are destroyed as any are (children first, each OnDisable and OnDestroy, each
    // object's ids withdrawn when freeing it would give them back): every Ref to them reads as
    // absent, and stays so. The next Instantiate of that original takes a spare (the newest)
    // and makes the copy on it exactly as on new storage: new ids, taken in the order a new copy
    // takes them (so the ids of a run, and whatever is drawn from them, stay the same), the
    // original's authored fields, then Awake, OnEnable and Start. A spare whose shape no longer
    // matches its original's is freed. An original keeps at most max(kSparesKept, what
    // ReserveCopies asked) spares; the rest are freed as before. Spares go with their original
    // and with the world.
    static constexpr size_t kSparesKept = 16;
    // Makes spares of `original` now until it has `count`, and keeps that many from then on, so
    // that the next `count` copies allocate nothing: call it outside the frames that must not
    // allocate (at level start). Makes nothing for an original whose copies cannot be reused.
    void ReserveCopies(const GameObject& original, size_t count);
    size_t spareCount(const GameObject& original) const;
    // For object cloners: a spare of `original` entered in the world as a newly created object
    // is (under `parent`, built if a build is open), with its children, new ids and its
    // components attached but not yet set; null when there is none.
    GameObject* TakeSpare(const GameObject& original, Transform* parent);
    // For object cloners making a spare ahead: an object with no id, outside the world, owned by
    // the caller until ReserveCopies takes it; the last child of `parent` (a spare being made)
    // when one is given.
    GameObject* CreateSpareObject(std::string name, GameObject* parent = nullptr);

    // Destruction is deferred to the end of the frame (or `delaySeconds` of game time later).
    void Destroy(GameObject* object, float delaySeconds = 0.f);
    void Destroy(Component* component, float delaySeconds = 0.f);
    // While building, new objects run no lifecycle; EndBuild then runs Awake/OnEnable over
    // everything built, in creation order. Builds nest.
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    GameObject* FindWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    // Every live object, in creation order (entries may be null until the frame's end).
    const HoleList<GameObject*>& objects() const { return objects_; }
    // True for a live object of a scene the lookups search (not a hidden one), active in the
    // hierarchy unless `includeInactive`.
    static bool Searchable(const GameObject* object, bool includeInactive);

    // --- Scenes --------------------------------------------------------------------------
    Scene* CreateScene(std::string name, std::string path = {}, int buildIndex = -1);
    Scene* activeScene();
    void SetActiveScene(Scene* scene) { activeScene_ = scene; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene* sceneByHandle(int handle) const;
    // Destroys every object of the scene now (their OnDisable/OnDestroy run) and forgets it.
    void DestroySceneNow(Scene* scene);
    // Moves a root object to another scene.
    void MoveToScene(GameObject* object, Scene* scene);

    // --- Frame loop ----------------------------------------------------------------------
    // Runs one frame of `deltaSeconds` wall time (capped, then scaled by the time scale).
    void Step(float deltaSeconds);
    // A system joins under its own type too, so that `system<T>()` finds it without a search
    // (the last one added of a type; a search finds the others).
    template <class T>
    void addSystem(T* system) {
        systems_.push_back(system);
        provideSlot<T>(system);
    }
    template <class T>
    void removeSystem(T* system) {
        std::erase(systems_, static_cast<System*>(system));
        if (findSlot<T>() == system) provideSlot<T>(nullptr);
    }
    template <class T>
    T* system() const {
        if (T* t = findSlot<T>()) return t;
        for (System* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    // Runs work at the end of the current frame, before destruction (e.g. a deferred reload).
    void RunAtFrameEnd(std::function<void()> work) { frameEndWork_.push_back(std::move(work)); }

    // --- Routines and delayed calls --------------------------------------------------------
    void StartRoutine(Script& owner, const Routine& routine);
    void StopRoutine(Script& owner, const Routine& routine);
    void StopRoutines(Script& owner);
    size_t routineCount() const;
    void InvokeLater(Component& target, std::string_view method, float seconds);
    void CancelInvokes(Component& target);
    bool HasInvokes(const Component& target) const;
    bool CallByName(Component& target, std::string_view method, const MessageArg& arg = {});

    void setMethodDispatcher(MethodDispatcher* d) { dispatcher_ = d; }
    MethodDispatcher* methodDispatcher() const { return dispatcher_; }
    void setObjectCloner(ObjectCloner* c) { cloner_ = c; }

    // Destroys every object and scene now (used between runs and by tests).
    void Clear();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    [[noreturn]] static void NoWorldRunning();

    void activate(GameObject& object);
    void deactivate(GameObject& object);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void awakeAndEnable(Component& c);
    void runPendingStarts();
    void runFixedSteps();
    // Calls `hook` on the started scripts of its list; scripts enabled meanwhile wait for the
    // next pass.
    void runHook(ScriptHook hook);
    void resumeRoutines(bool fixedPhase);
    void runDelayedCalls();
    void destroyPending();
    // `mayKeep`: a copy may be kept as a spare (the end-of-frame destruction, not a clear).
    void destroyObjectNow(GameObject& object, bool mayKeep = false);
    // While a copy being kept is destroyed: where its objects set aside start (setAside_), and
    // whether it can still be kept.
    struct Keeping {
        size_t first = 0;
        bool keeping = false;
    };
    // The destruction of `object` and its tree but the freeing: hooks, links and lists. While
    // `keep.keeping`, its children are reset as spares and set aside instead of freed.
    void leaveWorld(GameObject& object, Keeping& keep);
    void enterObject(GameObject& object, Transform* parent);
    // Hangs an object that has no parent under `parent` (last), if one is given.
    static void linkUnder(GameObject& object, Transform* parent);
    // Enters an object whose transform already hangs where it belongs.
    void enterLinkedObject(GameObject& object);
    void destroyComponentNow(Component& c);
    void compactLists();
    void markDestroy(GameObject& object);
    std::vector<GameObject*> takeSpareList();
    void returnSpareList(std::vector<GameObject*> list);

    struct OwnedSlot {
        virtual ~OwnedSlot() = default;
        size_t index = 0;
    };
    template <class T>
    struct OwnedValue final : OwnedSlot {
        template <class... Args>
        explicit OwnedValue(Args&&... args) : value(std::forward<Args>(args)...) {}
        T value;
    };
    void** slotEntry(size_t index);
    void adoptSlot(std::unique_ptr<OwnedSlot> owned, void* value);
    void destroySlot(size_t index);
    void destroySlots();

    static constinit thread_local World* current_;
    World* previous_ = nullptr;
    Clock clock_;
    std::vector<void*> slotValues_;                  // By type number; null: none.
    std::vector<std::unique_ptr<OwnedSlot>> owned_;  // Made here, in the order made.

    HoleList<GameObject*> objects_;   // Owning (deleted in destroyObjectNow); creation order.
    std::vector<GameObject*> built_;  // Objects made during the current build.
    // Emptied lists that keep their room, for EndBuild's batches (one pair per nested build).
    std::vector<std::vector<GameObject*>> spareLists_;
    int buildDepth_ = 0;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    int nextSceneHandle_ = 1;

    uint64_t layerChanges_ = 0;
    // Per hook, the live (enabled, active) scripts that have it, in enabling order.
    std::array<HoleList<Script*>, kScriptHookCount> hookLists_;
    HoleList<Script*> pendingStart_;  // Live scripts whose Start has not run; emptied each run.

    struct RoutineEntry {
        Routine routine;
        Ref<Script> owner;
        // A finished or stopped routine is a hole.
        explicit operator bool() const { return routine.valid(); }
    };
    HoleList<RoutineEntry> routines_;

    struct DelayedCall {
        Ref<Component> target;
        std::string method;
        double due;
    };
    std::vector<DelayedCall> delayedCalls_;

    struct DelayedDestroy {
        ObjectId id;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<std::function<void()>> frameEndWork_;

    struct SpareSet {
        ObjectId original;
        size_t kept = kSparesKept;        // The most spares kept.
        std::vector<GameObject*> spares;  // Owning, unregistered; the newest last.
    };
    SpareSet* spareSetOf(ObjectId original);
    SpareSet& addSpareSet(ObjectId original);
    // Whether a copy about to be destroyed may be kept: its original lives and has room for a
    // spare, and the copy has its shape. Makes the room to set its children aside.
    bool mayKeepAsSpare(const GameObject& copy);
    // After `copy` left the world with its children set aside from `first`: resets it and hangs
    // them back under it as a spare. False (nothing kept, the copy not reset) when it cannot be.
    bool keepAsSpare(GameObject& copy, size_t first);
    bool setAsideMatches(const Transform& original, const Transform& copy, size_t& next, size_t first) const;
    // Enters a spare and its children as the copy of `original` they are about to become.
    void enterSpare(GameObject& spare, const GameObject& original);
    static bool resetAsSpare(GameObject& object);
    static bool resetTreeAsSpare(GameObject& root);
    static bool sameComponents(const GameObject& a, const GameObject& b);
    static bool sameShape(const GameObject& a, const GameObject& b);
    static size_t descendantCount(const GameObject& object);
    static void freeTree(GameObject* root);
    static void freeSpares(SpareSet& set);
    void dropSparesOf(ObjectId original);
    std::vector<SpareSet> spareSets_;
    // The children of copies being kept, each with the transform it hangs back under, in the
    // order destroyed; room for them is made before a copy's destruction starts.
    std::vector<std::pair<GameObject*, Transform*>> setAside_;

    std::vector<System*> systems_;
    MethodDispatcher* dispatcher_ = nullptr;
    ObjectCloner* cloner_ = nullptr;
    double fixedAccumulator_ = 0.0;
};

template <class T>
T& World::slot() {
    if (T* existing = findSlot<T>()) return *existing;
    return emplaceSlot<T>();
}

template <class T, class... Args>
T& World::emplaceSlot(Args&&... args) {
    // Made before it is entered, so that a value whose constructor asks for other values of
    // this world is entered after them and so destroyed before them.
    auto owned = std::make_unique<OwnedValue<T>>(std::forward<Args>(args)...);
    owned->index = WorldSlot<T>::index();
    T* value = &owned->value;
    adoptSlot(std::move(owned), value);
    return *value;
}

template <class T>
void World::provideSlot(T* instance) {
    *slotEntry(WorldSlot<T>::index()) = instance;
}

template <class T>
void World::resetSlot() {
    destroySlot(WorldSlot<T>::index());
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (GameObject* o : objects_) {
        if (!Searchable(o, includeInactive)) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (GameObject* o : objects_) {
        if (!Searchable(o, includeInactive)) continue;
        o->GetComponents<T>(out);
    }
}

// Shorthands game code uses.
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return World::current().Instantiate(original, parent);
}
inline void Destroy(GameObject* object, float delay = 0.f) {
    World::current().Destroy(object, delay);
}
inline void Destroy(Component* component, float delay = 0.f) {
    World::current().Destroy(component, delay);
}

}  // namespace engine
