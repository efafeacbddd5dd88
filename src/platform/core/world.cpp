/*
 * Runs one world of game objects on a thread: it owns the objects, their scenes, spare copies,
 * routines and delayed calls, and advances them a frame at a time in Step. New objects enter the
 * object list and, once their build ends, activate calls Awake and OnEnable; enabled scripts then
 * sit in one list per hook until disabled. Destroy only queues, and the queue is emptied near the
 * end of the frame, where a copy made by Instantiate may be stripped and kept for TakeSpare
 * instead of freed. Lists walked while hooks run are read by index and removals leave holes,
 * because almost every step here can call back into code that changes them. The holes are closed
 * in compactLists, outside those walks.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/routine_frames.h"

namespace engine {

// Each thread has its own running world, null until one is constructed there, so worlds on
// different threads do not see each other through this pointer.
constinit thread_local World* World::current_ = nullptr;

namespace {
// Game time sums float frame steps; a due time within this of the clock counts as reached, so
// a wait of 0.1 s at 0.02 s frames ends on the fifth frame, not the sixth.
constexpr double kTimeTolerance = 1e-5;
}  // namespace

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    // Appends to `out` without clearing it first. The object list has holes where objects were
    // removed, hence the null test.
    for (GameObject* o : world_->objects())
        if (o != nullptr && o->scene() == this && o->transform().parent() == nullptr) out.push_back(o);
}

size_t NewWorldSlotIndex() {
    // Relaxed order is enough: callers need only a number nobody else got, and no other data is
    // published through the counter. The numbers are shared by all worlds of the process.
    static std::atomic<size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void World::NoWorldRunning() {
    std::fprintf(stderr, "no world is running on this thread: make an engine::World first\n");
    // Flushed by hand because abort ends the process without promising to write out open streams.
    std::fflush(stderr);
    std::abort();
}

// Worlds nest on a thread: the new one remembers the one that was running and takes over both the
// current pointer and the clock that Time reads. They must therefore end in reverse order of their
// making, on the same thread.
World::World() : previous_(current_) {
    current_ = this;
    Time::running_ = &clock_;
    // Room for a busy frame up front, so the steady state does not grow these lists.
    for (HoleList<Script*>& list : hookLists_) list.reserve(1024);
    pendingStart_.reserve(256);
    routines_.reserve(256);
    destroyQueue_.reserve(256);
    routine_frames::Prepare();
}

World::~World() {
    // Runs while this world is still the current one, so the hooks of dying objects find it and
    // its clock.
    Clear();
    // The attached state outlives the objects, whose OnDisable/OnDestroy may still use it.
    destroySlots();
    current_ = previous_;
    Time::running_ = previous_ != nullptr ? &previous_->clock_ : nullptr;
}

void World::Clear() {
    // Objects that are destroyed still get their OnDisable/OnDestroy, roots first.
    for (size_t i = 0; i < objects_.size(); ++i) {
        // Destroying a root takes its whole subtree along, which leaves holes further on in this
        // list. The size is read anew each round because a hook may add objects.
        GameObject* o = objects_[i];
        if (o != nullptr && o->transform().parent() == nullptr) destroyObjectNow(*o);
    }
    // A second pass takes whatever the walk over the roots left, parent or not, so nothing stays
    // alive when the list is cleared.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i] != nullptr) destroyObjectNow(*objects_[i]);
    objects_.clear();
    // Spares are not in the object list, so neither pass above reaches them; they have to be freed
    // on their own.
    for (SpareSet& set : spareSets_) freeSpares(set);
    spareSets_.clear();
    for (HoleList<Script*>& list : hookLists_) list.clear();
    pendingStart_.clear();
    routines_.clear();
    delayedCalls_.clear();
    delayedDestroys_.clear();
    destroyQueue_.clear();
    frameEndWork_.clear();
    scenes_.clear();
    activeScene_ = nullptr;
}

// --- Attached state --------------------------------------------------------------------------

void** World::slotEntry(size_t index) {
    // Sized past the highest type number at once: types get their numbers in the first frames.
    if (index >= slotValues_.size()) slotValues_.resize(std::max<size_t>(index + 1, 32), nullptr);
    // The pointer is good only until the next call that grows the list. Index 3 on an empty list
    // makes 32 entries, while index 40 makes 41.
    return &slotValues_[index];
}

void World::adoptSlot(std::unique_ptr<OwnedSlot> owned, void* value) {
    void** entry = slotEntry(owned->index);
    // A value may name itself while it is made (a system joining its world): that is no clash.
    if (*entry != nullptr && *entry != value) {
        Log::Error("World: a value of this type is attached already; the new one replaces it");
        destroySlot(owned->index);
        // Looked up again because the destructor just run may have asked for a higher index and so
        // moved the list.
        entry = slotEntry(owned->index);
    }
    *entry = value;
    owned_.push_back(std::move(owned));
}

void World::destroySlot(size_t index) {
    auto it = std::find_if(owned_.begin(), owned_.end(), [&](const auto& o) { return o->index == index; });
    if (it == owned_.end()) return;
    // Taken out of the list before it is destroyed, so that a destructor which attaches or removes
    // other values does not disturb an element in use. The entry in slotValues_ is cleared only
    // afterwards, so the value can still be looked up during its own destruction.
    std::unique_ptr<OwnedSlot> gone = std::move(*it);
    owned_.erase(it);
    gone.reset();  // Its destructor may still look up this world's other values.
    slotValues_[index] = nullptr;
}

// Destroys in reverse order of attaching, so a value may rely in its destructor on those attached
// before it. Each is popped before it is destroyed, and the loop tests the list afresh each time.
void World::destroySlots() {
    while (!owned_.empty()) {
        std::unique_ptr<OwnedSlot> gone = std::move(owned_.back());
        owned_.pop_back();
        const size_t index = gone->index;
        gone.reset();
        slotValues_[index] = nullptr;
    }
}

// --- Objects -------------------------------------------------------------------------------

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto* object = new GameObject(*this, std::move(name));
    enterObject(*object, parent);
    return object;
}

// Sets both ends of the link and nothing else: no scene change and no matrix invalidation. The
// object must have no parent yet and its cached world matrix must be invalid, or it would break
// the rule that a valid cache needs a valid parent.
void World::linkUnder(GameObject& object, Transform* parent) {
    if (parent == nullptr) return;
    object.transform_->parent_ = parent;
    parent->children_.push_back(object.transform_);
}

void World::enterObject(GameObject& object, Transform* parent) {
    linkUnder(object, parent);
    enterLinkedObject(object);
}

// Expects the parent link to be in place already, since the scene is taken from the parent; an
// object without one goes to the active scene, which is created if there is none. Inside a build
// the object is only noted, and EndBuild marks it built and activates it.
void World::enterLinkedObject(GameObject& object) {
    object.worldIndex_ = objects_.add(&object);
    // The queue has room for every object to be destroyed in one frame: it grows here, with the
    // object list, never in the frame that destroys (a crowd losing many members at once).
    if (destroyQueue_.capacity() < objects_.capacity()) destroyQueue_.reserve(objects_.capacity());
    const Transform* parent = object.transform_->parent_;
    object.scene_ = parent != nullptr ? parent->gameObject().scene_ : activeScene();
    if (buildDepth_ > 0) {
        built_.push_back(&object);
    } else {
        object.built_ = true;
    }
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    if (cloner_ == nullptr) {
        Log::Error("Instantiate of \"" + original.name() + "\": no object cloner installed");
        return nullptr;
    }
    GameObject* copy = cloner_->clone(original, parent);
    // Only the root of the copy is marked. That mark is what lets destroyObjectNow consider the
    // whole tree for reuse; a child destroyed by itself has no mark from this call and is freed.
    if (copy != nullptr) copy->copyOf_ = original.id();
    return copy;
}

// --- Copies kept for reuse -----------------------------------------------------------------

World::SpareSet* World::spareSetOf(ObjectId original) {
    for (SpareSet& set : spareSets_)
        if (set.original == original) return &set;
    return nullptr;
}

// The caller must have checked with spareSetOf that the original has no set yet, as lookups and
// dropSparesOf stop at the first match.
World::SpareSet& World::addSpareSet(ObjectId original) {
    spareSets_.push_back(SpareSet{original, kSparesKept, {}});
    SpareSet& set = spareSets_.back();
    set.spares.reserve(set.kept);
    return set;
}

size_t World::spareCount(const GameObject& original) const {
    for (const SpareSet& set : spareSets_)
        if (set.original == original.id()) return set.spares.size();
    return 0;
}

// Compares the exact types position by position, so the same components in another order do not
// match. Their values play no part.
bool World::sameComponents(const GameObject& a, const GameObject& b) {
    if (a.components_.size() != b.components_.size()) return false;
    for (size_t i = 0; i < a.components_.size(); ++i)
        if (typeid(*a.components_[i]) != typeid(*b.components_[i])) return false;
    return true;
}

// Child lists are compared in order as well. enterSpare and the cloning of a spare's tree walk two
// hierarchies side by side by index and rely on this match. Names are ignored, since enterSpare
// copies them from the original.
bool World::sameShape(const GameObject& a, const GameObject& b) {
    const auto& aChildren = a.transform_->children_;
    const auto& bChildren = b.transform_->children_;
    if (aChildren.size() != bChildren.size() || !sameComponents(a, b)) return false;
    for (size_t i = 0; i < aChildren.size(); ++i)
        if (!sameShape(aChildren[i]->gameObject(), bChildren[i]->gameObject())) return false;
    return true;
}

// Excludes the object itself. With children A and B where A has one child, A adds 1 + 1 and B adds
// 1 + 0, giving 3.
size_t World::descendantCount(const GameObject& object) {
    size_t count = 0;
    for (const Transform* child : object.transform_->children_)
        count += 1 + descendantCount(child->gameObject());
    return count;
}

// Brings an object back to the state before it entered a world. It must already have left the hook
// and start lists and the object list, because its slot numbers are overwritten here without
// removing anything from them.
bool World::resetAsSpare(GameObject& object) {
    // Every component is asked before any id is given up, so a refusal leaves the object's ids in
    // place for the caller to delete it in the normal way.
    for (const auto& c : object.components_)
        if (!c->ResetForReuse()) return false;
    // Ids go in the order freeing the object would give them back (its components, then the
    // object), so the registry hands out the same slots afterwards as if it had been freed.
    for (const auto& c : object.components_) {
        ObjectRegistry::remove(c->id_);
        c->id_ = {};
        c->destroyPending_ = false;
        c->enabled_ = true;
        c->awoken_ = false;
        c->enabledLive_ = false;
        if (Script* s = c->asScript()) {
            s->started_ = false;
            s->hookSlots_.fill(-1);
            s->startSlot_ = -1;
        }
    }
    ObjectRegistry::remove(object.id_);
    object.id_ = {};
    object.destroyPending_ = false;
    object.tag_ = "Untagged";
    object.layer_ = 0;
    object.activeSelf_ = true;
    object.built_ = false;
    object.worldIndex_ = 0;
    object.scene_ = nullptr;
    object.copyOf_ = {};
    return true;
}

// Stops at the first refusal with part of the tree already reset, so after false the caller can
// only free the whole tree.
bool World::resetTreeAsSpare(GameObject& root) {
    for (const Transform* child : root.transform_->children_)
        if (!resetTreeAsSpare(child->gameObject())) return false;
    return resetAsSpare(root);
}

void World::freeTree(GameObject* root) {
    // Each object's transform outlives its children here: they go first.
    for (Transform* child : root->transform_->children_) freeTree(&child->gameObject());
    delete root;
}

// Decides before any hook runs whether keeping is worth trying: the original must still exist, its
// set must have room and the shapes must match. Hooks can change all this, so keepAsSpare checks
// the original and the shape again.
bool World::mayKeepAsSpare(const GameObject& copy) {
    const auto* original = dynamic_cast<const GameObject*>(ObjectRegistry::resolve(copy.copyOf_));
    if (original == nullptr) return false;
    const SpareSet* set = spareSetOf(copy.copyOf_);
    if (set != nullptr && set->spares.size() >= set->kept) return false;
    if (!sameShape(copy, *original)) return false;
    // Makes room for all descendants now, so setting them aside during destruction need not grow
    // the list. With capacity 8, 6 in use and 5 descendants, only 2 places are free, so it grows
    // to max(16, 11) = 16.
    const size_t children = descendantCount(copy);
    if (setAside_.capacity() - setAside_.size() < children)
        setAside_.reserve(std::max(2 * setAside_.capacity(), setAside_.size() + children));
    return true;
}

// Walks the original depth first while `next` steps down from the end of the set-aside list,
// checking each entry's components and the parent it hung under. Entries below `first` belong to
// an outer destruction still in progress and are not touched. On true, `next` tells how far the
// match reached.
bool World::setAsideMatches(const Transform& original, const Transform& copy, size_t& next,
                            size_t first) const {
    // Children were set aside last first, each after its own children: the reverse of the
    // original's order, depth first.
    for (const Transform* child : original.children_) {
        if (next == first) return false;
        const auto& [object, parent] = setAside_[--next];
        if (parent != &copy || !sameComponents(*object, child->gameObject())) return false;
        if (!setAsideMatches(*child, *object->transform_, next, first)) return false;
    }
    return true;
}

bool World::keepAsSpare(GameObject& copy, size_t first) {
    // The hooks that ran meanwhile may have removed the original or reshaped the copy.
    const auto* original = dynamic_cast<const GameObject*>(ObjectRegistry::resolve(copy.copyOf_));
    if (original == nullptr) return false;
    size_t next = setAside_.size();
    // Reaching `first` exactly matters: if the copy had an extra child, every child of the
    // original could match and entries would still be left over.
    if (!setAsideMatches(*original->transform_, *copy.transform_, next, first) || next != first) return false;
    // Copied out because resetAsSpare clears copyOf_ on the copy.
    const ObjectId key = copy.copyOf_;
    if (!sameComponents(copy, *original) || !resetAsSpare(copy)) return false;
    // Linking in reverse restores the child order. A parent with children A and B set B aside
    // first and then A, so walking backwards appends A and then B.
    for (size_t i = setAside_.size(); i-- > first;) linkUnder(*setAside_[i].first, setAside_[i].second);
    setAside_.resize(first);
    SpareSet* set = spareSetOf(key);
    if (set == nullptr) set = &addSpareSet(key);
    set->spares.push_back(&copy);
    return true;
}

void World::freeSpares(SpareSet& set) {
    for (GameObject* spare : set.spares) freeTree(spare);
    set.spares.clear();
}

void World::dropSparesOf(ObjectId original) {
    for (auto it = spareSets_.begin(); it != spareSets_.end(); ++it) {
        if (it->original != original) continue;
        freeSpares(*it);
        // The erase invalidates the iterator, so the walk has to end here. An original has one set
        // at most.
        spareSets_.erase(it);
        return;
    }
}

// Tops the set up to `count` spares, counting those already there, and raises its limit so that as
// many copies can come back later. With 3 spares and a count of 10 it makes 7; a smaller count
// afterwards does not lower the limit.
void World::ReserveCopies(const GameObject& original, size_t count) {
    if (cloner_ == nullptr || count == 0) return;
    SpareSet* set = spareSetOf(original.id());
    if (set == nullptr) set = &addSpareSet(original.id());
    set->kept = std::max(set->kept, count);
    set->spares.reserve(set->kept);
    const size_t children = descendantCount(original);
    // Lets the first copy that is destroyed be set aside without growing this list in that frame.
    if (setAside_.capacity() < children) setAside_.reserve(children);
    while (set->spares.size() < count) {
        GameObject* spare = cloner_->makeSpare(original);
        if (spare == nullptr) return;
        if (!sameShape(*spare, original) || !resetTreeAsSpare(*spare)) {
            // The new spare was never entered in the world, so it is deleted directly, without the
            // destroy path and its hooks.
            freeTree(spare);
            return;
        }
        set->spares.push_back(spare);
    }
}

// Both trees must have passed sameShape, since children are paired by index. Parents enter before
// their children because each child takes its scene from its parent.
void World::enterSpare(GameObject& spare, const GameObject& original) {
    // The object first, then its components in order, then its children: the order a new copy
    // takes its ids in.
    spare.id_ = ObjectRegistry::add(&spare);
    for (const auto& c : spare.components_) c->id_ = ObjectRegistry::add(c.get());
    spare.name_ = original.name();
    enterLinkedObject(spare);
    const auto& children = spare.transform_->children_;
    for (size_t i = 0; i < children.size(); ++i)
        enterSpare(children[i]->gameObject(), original.transform_->children_[i]->gameObject());
}

// Returns null when there is nothing to reuse, and the caller has to build a copy instead. A spare
// that is returned has fresh ids and the original's names, but component values are not copied
// here and it is not activated by this call.
GameObject* World::TakeSpare(const GameObject& original, Transform* parent) {
    SpareSet* set = spareSetOf(original.id());
    if (set == nullptr || set->spares.empty()) return nullptr;
    GameObject* object = set->spares.back();
    if (!sameShape(*object, original)) {
        // The original has gained or lost components or children since: its spares are of no use.
        freeSpares(*set);
        return nullptr;
    }
    set->spares.pop_back();
    linkUnder(*object, parent);
    enterSpare(*object, original);
    return object;
}

// The result is linked under its parent but not entered: it is not in the object list, gets no
// scene here and receives no lifecycle hooks. enterSpare does the entering when the spare is
// taken.
GameObject* World::CreateSpareObject(std::string name, GameObject* parent) {
    ObjectRegistry::Unregistered unregistered;
    auto* object = new GameObject(*this, std::move(name));
    if (parent != nullptr) linkUnder(*object, parent->transform_);
    return object;
}

void World::BeginBuild() {
    ++buildDepth_;
}

void World::EndBuild() {
    assert(buildDepth_ > 0);
    // Builds nest, and only the outermost end runs the lifecycle; inner ones just lower the depth.
    if (--buildDepth_ > 0) return;
    // Mark everything built first, so that hooks see a complete hierarchy, then run the
    // lifecycle root-first in creation order. A root of the batch is an object whose parent
    // was built before it (or that has none). The hooks may build again (a copy made in Awake),
    // so the batch and its roots live in lists of their own, taken from spares that keep their
    // room: a copy made in a frame after the first allocates no list here.
    std::vector<GameObject*> batch = takeSpareList();
    // Leaves built_ empty, so a build started by one of the hooks below collects its own batch
    // without mixing with this one.
    batch.swap(built_);
    std::vector<GameObject*> roots = takeSpareList();
    // Must run before the batch is marked as built: afterwards a parent from this same batch would
    // look like an older one, and its children would be activated as roots too.
    for (GameObject* o : batch)
        if (o->transform().parent() == nullptr || o->transform().parent()->gameObject().built_)
            roots.push_back(o);
    for (GameObject* o : batch) o->built_ = true;
    for (GameObject* o : roots)
        if (o->activeInHierarchy()) activate(*o);
    returnSpareList(std::move(batch));
    returnSpareList(std::move(roots));
}

std::vector<GameObject*> World::takeSpareList() {
    if (spareLists_.empty()) return {};
    std::vector<GameObject*> list = std::move(spareLists_.back());
    spareLists_.pop_back();
    return list;
}

void World::returnSpareList(std::vector<GameObject*> list) {
    list.clear();
    spareLists_.push_back(std::move(list));
}

void World::markDestroy(GameObject& object) {
    if (object.destroyPending_) return;
    // The flag keeps an object from being queued twice in a frame. The object stays in the world,
    // with its hooks still running, until destroyPending reaches it.
    object.destroyPending_ = true;
    destroyQueue_.push_back(object.id());
}

void World::Destroy(GameObject* object, float delaySeconds) {
    if (object == nullptr) return;
    // The delay counts in scaled game time, so it stands still at a time scale of 0. The id is
    // stored, not the pointer, because the object may be gone by then; destroyPending flag and
    // queue are left alone until the time comes.
    if (delaySeconds > 0.f) {
        delayedDestroys_.push_back({object->id(), Time::time() + delaySeconds});
        return;
    }
    markDestroy(*object);
}

void World::Destroy(Component* component, float delaySeconds) {
    if (component == nullptr) return;
    // Every object reads its transform_ directly, for its links and its place in the tree, so it
    // cannot lose it while it lives.
    if (dynamic_cast<Transform*>(component) != nullptr) {
        Log::Error("Destroying the transform of \"" + component->name() +
                   "\" is not allowed; destroy the object");
        return;
    }
    if (delaySeconds > 0.f) {
        delayedDestroys_.push_back({component->id(), Time::time() + delaySeconds});
        return;
    }
    if (component->destroyPending_) return;
    component->destroyPending_ = true;
    destroyQueue_.push_back(component->id());
}

// Objects in a hidden scene are not found even when inactive ones are asked for. The null test
// covers holes in the object list.
bool World::Searchable(const GameObject* object, bool includeInactive) {
    if (object == nullptr || (object->scene() != nullptr && object->scene()->isHidden())) return false;
    return includeInactive || object->activeInHierarchy();
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (GameObject* o : objects_)
        if (Searchable(o, false) && o->tag() == tag) return o;
    return nullptr;
}

GameObject* World::Find(std::string_view name) const {
    for (GameObject* o : objects_)
        if (Searchable(o, false) && o->name() == name) return o;
    return nullptr;
}

// --- Lifecycle -----------------------------------------------------------------------------

void World::awakeAndEnable(Component& c) {
    if (!c.awoken_) {
        // Set before the call, so that an Awake which leads back here does not run a second time.
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have deactivated or destroyed the object, or disabled the component.
    if (c.enabled_ && !c.enabledLive_ && c.gameObject().activeInHierarchy()) enableComponent(c);
}

// Puts the script into the list of each hook it has and remembers its index there, so
// disableComponent can remove it without a search. A script that has not started also joins the
// pending starts; enabling it again later does not repeat Start.
void World::enableComponent(Component& c) {
    if (c.enabledLive_) return;
    c.enabledLive_ = true;
    if (auto* s = c.asScript()) {
        for (size_t h = 0; h < kScriptHookCount; ++h)
            if (s->hooks_[h]) s->hookSlots_[h] = static_cast<int>(hookLists_[h].add(s));
        if (!s->started_) s->startSlot_ = static_cast<int>(pendingStart_.add(s));
    }
    c.OnEnable();
}

void World::disableComponent(Component& c) {
    if (!c.enabledLive_) return;
    // Cleared, and the list entries given up, before OnDisable runs, so a hook that disables the
    // component again returns at once and the script is already out of the frame's walks.
    c.enabledLive_ = false;
    if (auto* s = c.asScript()) {
        for (size_t h = 0; h < kScriptHookCount; ++h) {
            if (s->hookSlots_[h] >= 0) hookLists_[h].removeAt(static_cast<size_t>(s->hookSlots_[h]));
            s->hookSlots_[h] = -1;
        }
        if (s->startSlot_ >= 0) pendingStart_.removeAt(static_cast<size_t>(s->startSlot_));
        s->startSlot_ = -1;
    }
    c.OnDisable();
}

void World::activate(GameObject& object) {
    if (!object.built_) return;
    // Index walks throughout: hooks may add components or children.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        // Checked before each component, because the Awake or OnEnable of an earlier one may have
        // switched the object off. The rest then get their Awake when it is next activated.
        if (!object.activeInHierarchy()) return;
        awakeAndEnable(*object.components_[i]);
    }
    for (size_t i = 0; i < object.transform_->children_.size(); ++i) {
        GameObject& child = object.transform_->children_[i]->gameObject();
        if (child.activeSelf_ && object.activeInHierarchy()) activate(child);
    }
}

void World::deactivate(GameObject& object) {
    if (!object.built_) return;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Routines end when the object goes inactive, but delayed calls stay; those are cancelled
        // only when the script or its object is destroyed.
        if (auto* s = c.asScript()) StopRoutines(*s);
        disableComponent(c);
    }
    for (size_t i = 0; i < object.transform_->children_.size(); ++i) {
        GameObject& child = object.transform_->children_[i]->gameObject();
        // A child that was switched off by itself is already inactive with its subtree, so it is
        // left out.
        if (child.activeSelf_) deactivate(child);
    }
}

void World::runPendingStarts() {
    // Starts may enable further scripts; those are appended and started in this same walk.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Script* s = pendingStart_[i];
        if (s == nullptr) continue;
        // The script leaves the list in effect here: without this, disabling it inside Start would
        // remove an entry that no longer stands for it. Marking it as started before the call also
        // keeps Start from running twice.
        s->startSlot_ = -1;
        if (s->started_) continue;
        s->started_ = true;
        s->Start();
    }
    pendingStart_.clear();
}

// --- Destruction ---------------------------------------------------------------------------

void World::destroyComponentNow(Component& c) {
    GameObject& owner = c.gameObject();
    if (auto* s = c.asScript()) {
        StopRoutines(*s);
        CancelInvokes(*s);
    }
    disableComponent(c);
    if (c.awoken_) c.OnDestroy();
    auto& list = owner.components_;
    // Searched only after the hooks have run, since they may have added or removed components. The
    // erase destroys the component, so `c` must not be used after it.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void World::destroyObjectNow(GameObject& object, bool mayKeep) {
    // setAside_ works as a stack: this destruction owns the entries from the present size upward.
    // A hook that destroys another object meanwhile uses the places above and cuts the list back
    // when it is done.
    Keeping keep{setAside_.size(), mayKeep && object.copyOf_ && mayKeepAsSpare(object)};
    leaveWorld(object, keep);
    if (keep.keeping && keepAsSpare(object, keep.first)) return;
    // Not kept: what was set aside is freed too (its ids already went, in their order).
    for (size_t i = keep.first; i < setAside_.size(); ++i) delete setAside_[i].first;
    setAside_.resize(keep.first);
    delete &object;
}

// Takes the object and its subtree out of the world and runs their hooks, but leaves freeing the
// object itself to the caller. While keeping, children are stripped and set aside; once one
// refuses, `keep` turns false for the whole tree and the remaining children are destroyed
// outright.
void World::leaveWorld(GameObject& object, Keeping& keep) {
    if (!spareSets_.empty()) dropSparesOf(object.id());
    // Children go first, so each object's OnDestroy still sees its parent.
    object.destroyPending_ = true;
    // Takes the last child each time and relies on the child having been unlinked on its way out;
    // otherwise the loop would see the same one again.
    while (!object.transform_->children_.empty()) {
        GameObject& child = object.transform_->children_.back()->gameObject();
        if (!keep.keeping) {
            destroyObjectNow(child);
            continue;
        }
        leaveWorld(child, keep);
        if (keep.keeping && resetAsSpare(child)) {
            setAside_.push_back({&child, object.transform_});
            continue;
        }
        keep.keeping = false;
        delete &child;
    }
    // Runs first, so an active component gets OnDisable before OnDestroy.
    if (object.built_ && object.activeInHierarchy()) deactivate(object);
    for (auto& c : object.components_) {
        if (auto* s = c->asScript()) {
            StopRoutines(*s);
            CancelInvokes(*s);
        }
        if (c->awoken_) {
            // Cleared before the hook so that OnDestroy runs once. A component that never had its
            // Awake gets no OnDestroy.
            c->awoken_ = false;
            c->OnDestroy();
        }
    }
    object.transform_->detachFromParent();
    // The slot is checked to hold this very object before it is emptied, so an index that no
    // longer fits cannot remove another object.
    if (object.worldIndex_ < objects_.size() && objects_[object.worldIndex_] == &object) {
        objects_.removeAt(object.worldIndex_);
    }
    // EndBuild walks raw pointers, so an object destroyed during its own build must leave the
    // batch.
    if (buildDepth_ > 0) std::erase(built_, &object);
}

void World::destroyPending() {
    if (!delayedDestroys_.empty()) {
        for (size_t i = 0; i < delayedDestroys_.size();) {
            if (Time::time() + kTimeTolerance >= delayedDestroys_[i].due) {
                Object* o = ObjectRegistry::resolve(delayedDestroys_[i].id);
                if (auto* go = dynamic_cast<GameObject*>(o))
                    markDestroy(*go);
                else if (auto* c = dynamic_cast<Component*>(o))
                    Destroy(c);
                delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    // OnDestroy hooks may destroy more; the walk picks those up too.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        // Ids are resolved at the last moment. If a parent and its child are both queued and the
        // parent comes first, the child's id no longer resolves and its entry is skipped.
        Object* o = ObjectRegistry::resolve(destroyQueue_[i]);
        if (o == nullptr) continue;
        if (auto* go = dynamic_cast<GameObject*>(o))
            destroyObjectNow(*go, true);
        else if (auto* c = dynamic_cast<Component*>(o))
            destroyComponentNow(*c);
    }
    destroyQueue_.clear();
}

// Moving entries changes their index, so the callbacks store the new one in the script or object;
// removal by index would otherwise hit the wrong entry. Routines keep no index and are found by
// comparing, so they need no callback.
void World::compactLists() {
    for (size_t h = 0; h < kScriptHookCount; ++h)
        hookLists_[h].compactWhenWorthIt(
            [h](Script* s, size_t index) { s->hookSlots_[h] = static_cast<int>(index); });
    routines_.compact();
    objects_.compactWhenWorthIt([](GameObject* o, size_t index) { o->worldIndex_ = index; });
}

// --- Scenes --------------------------------------------------------------------------------

Scene* World::CreateScene(std::string name, std::string path, int buildIndex) {
    auto scene = std::make_unique<Scene>();
    scene->world_ = this;
    scene->handle_ = nextSceneHandle_++;
    scene->name_ = std::move(name);
    scene->path_ = std::move(path);
    scene->buildIndex_ = buildIndex;
    scenes_.push_back(std::move(scene));
    // The list holds pointers to scenes, so this address stays good when the list grows. The first
    // scene made becomes the active one.
    Scene* s = scenes_.back().get();
    if (activeScene_ == nullptr) activeScene_ = s;
    return s;
}

Scene* World::activeScene() {
    if (activeScene_ == nullptr) activeScene_ = CreateScene("Untitled");
    return activeScene_;
}

Scene* World::sceneByHandle(int handle) const {
    for (const auto& s : scenes_)
        if (s->handle_ == handle) return s.get();
    return nullptr;
}

void World::DestroySceneNow(Scene* scene) {
    if (scene == nullptr) return;
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i];
        // Only roots are picked, as their children go with them.
        if (o != nullptr && o->scene_ == scene && o->transform().parent() == nullptr) destroyObjectNow(*o);
    }
    scene->loaded_ = false;
    // Cleared before the scene is erased, so the choice below is made among the scenes that
    // remain, and only if the active one was destroyed.
    if (activeScene_ == scene) activeScene_ = nullptr;
    std::erase_if(scenes_, [&](const auto& s) { return s.get() == scene; });
    if (activeScene_ == nullptr && !scenes_.empty()) activeScene_ = scenes_.front().get();
}

void World::MoveToScene(GameObject* object, Scene* scene) {
    // Only roots can move, because a child belongs to the scene of its parent. The walk below then
    // gives the whole subtree the new scene.
    if (object == nullptr || scene == nullptr || object->transform().parent() != nullptr) return;
    std::vector<Transform*> stack{&object->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().scene_ = scene;
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

// --- Frame loop ----------------------------------------------------------------------------

void World::runFixedSteps() {
    // Catch-up after a slow frame is bounded: past this many steps in one frame the rest of the
    // frame's time is dropped, so a slow stretch never leaves a debt for later frames to pay.
    constexpr int kMaxStepsPerFrame = 32;
    const double step = Time::fixedDeltaTime();
    // Time left over carries to the next frame: with a step of 0.02 and 0.05 gathered, two steps
    // run and 0.01 remains.
    int steps = 0;
    // A tiny epsilon keeps 0.01 + 0.01 from missing 0.02.
    while (fixedAccumulator_ + 1e-9 >= step && steps < kMaxStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        clock_.inFixedStep = true;
        runHook(ScriptHook::FixedUpdate);
        for (System* sys : systems_) sys->onFixedStep(static_cast<float>(step));
        resumeRoutines(true);
        clock_.inFixedStep = false;
    }
    // The epsilon can let a step run slightly early and leave a tiny negative rest, which is set
    // to zero. Reaching the step limit drops the rest.
    if (fixedAccumulator_ < 0 || steps == kMaxStepsPerFrame) fixedAccumulator_ = 0;
}

void World::runHook(ScriptHook hook) {
    HoleList<Script*>& list = hookLists_[static_cast<size_t>(hook)];
    // The count is taken once, so scripts appended during the walk wait for the next run of this
    // hook. The started test keeps a script enabled in mid-frame from being updated before its
    // Start.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Script* s = list[i];
        if (s == nullptr || !s->started_) continue;
        switch (hook) {
            case ScriptHook::FixedUpdate:
                s->FixedUpdate();
                break;
            case ScriptHook::Update:
                s->Update();
                break;
            case ScriptHook::LateUpdate:
                s->LateUpdate();
                break;
        }
    }
}

// Called once for each fixed step and once after Update. Entries added during the walk are not
// visited, as StartRoutine has already advanced them. Entries whose owner is gone are emptied
// without being resumed.
void World::resumeRoutines(bool fixedPhase) {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.routine.valid()) continue;
        if (!e.owner) {
            e.routine = Routine();
            routines_.holeMade();
            continue;
        }
        const auto& p = e.routine.promise();
        bool ready = false;
        switch (p.wait) {
            case RoutineWait::Fixed:
                ready = fixedPhase;
                break;
            case RoutineWait::NextFrame:
            case RoutineWait::Frames:
                ready = !fixedPhase && Time::frameCount() >= p.untilFrame;
                break;
            // Scaled waits need both the frame and the time to be reached. At a time scale of 0
            // they stand still, while realtime waits go on because unscaledTime still advances.
            case RoutineWait::Seconds:
                ready = !fixedPhase && Time::frameCount() >= p.untilFrame &&
                        Time::time() + kTimeTolerance >= p.until;
                break;
            case RoutineWait::SecondsRealtime:
                ready = !fixedPhase && Time::frameCount() >= p.untilFrame &&
                        Time::unscaledTime() + kTimeTolerance >= p.until;
                break;
            case RoutineWait::None:
                ready = !fixedPhase;
                break;
        }
        if (!ready) continue;
        // Holding a handle of its own also keeps the finished routine at hand for the search
        // below, even if its entry was emptied during the resume.
        Routine keep = e.routine;  // The routine may stop itself while running.
        keep.resume();
        if (keep.done()) {
            keep.promise().scheduled = false;
            // The entry may have moved if the list grew; find it again by identity.
            for (auto& entry : routines_)
                if (entry.routine == keep) entry.routine = Routine();
            routines_.holeMade();
        }
    }
}

void World::runDelayedCalls() {
    for (size_t i = 0; i < delayedCalls_.size();) {
        if (Time::time() + kTimeTolerance < delayedCalls_[i].due) {
            ++i;
            continue;
        }
        // Moved out and erased before the call, since the method may add or cancel delayed calls
        // and so change this list. Calls due in the same frame run in the order they were
        // requested, not by due time: one due at 1.00 requested before one due at 0.99 goes first.
        DelayedCall call = std::move(delayedCalls_[i]);
        delayedCalls_.erase(delayedCalls_.begin() + static_cast<std::ptrdiff_t>(i));
        if (Component* c = call.target.get()) {
            if (!CallByName(*c, call.method))
                Log::Error("Invoke: \"" + c->name() + "\" has no method " + call.method);
        }
    }
}

void World::Step(float deltaSeconds) {
    if (deltaSeconds < 0.f) deltaSeconds = 0.f;
    // The frame is capped before scaling, so after a long pause unscaledTime also advances by the
    // cap at most, and a time scale of 2 can make the scaled step twice the cap.
    const float unscaled = std::min(deltaSeconds, Time::kMaxDeltaTime);
    const float scaled = unscaled * clock_.timeScale;
    ++clock_.frameCount;
    clock_.unscaledDeltaTime = unscaled;
    clock_.deltaTime = scaled;
    clock_.time += scaled;
    clock_.unscaledTime += unscaled;

    for (System* s : systems_) s->onInput();
    runPendingStarts();

    fixedAccumulator_ += scaled;
    runFixedSteps();

    // Scripts enabled by input or during the fixed steps get their Start here, in time for this
    // frame's Update.
    runPendingStarts();
    runHook(ScriptHook::Update);

    resumeRoutines(false);
    if (!delayedCalls_.empty()) runDelayedCalls();

    for (System* s : systems_) s->onTweens(scaled);
    for (System* s : systems_) s->onAnimation(scaled);

    runHook(ScriptHook::LateUpdate);
    for (System* s : systems_) s->onLateUpdate();

    if (!frameEndWork_.empty()) {
        // Swapped out so that work which queues more work does not change the list being walked;
        // the new items run at the end of the next frame.
        std::vector<std::function<void()>> work;
        work.swap(frameEndWork_);
        for (auto& w : work) w();
    }
    // Comes after the hooks and the frame-end work and before rendering, so what was destroyed
    // during the frame's updates is not drawn any more.
    if (!destroyQueue_.empty() || !delayedDestroys_.empty()) destroyPending();
    compactLists();

    for (System* s : systems_) s->onRender();
}

// --- Routines and delayed calls --------------------------------------------------------------

void World::StartRoutine(Script& owner, const Routine& routine) {
    if (!routine.valid() || routine.done()) return;
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Error("routine on \"" + owner.name() + "\" not started: its object is inactive");
        return;
    }
    Routine keep = routine;
    keep.resume();  // Advance at once, whatever it waited for.
    auto& p = keep.promise();
    if (keep.done()) {
        // A routine that was already waiting in the list can be started again and finish here; its
        // entry is then emptied so that it is not resumed after its end.
        if (p.scheduled) {
            p.scheduled = false;
            for (auto& e : routines_)
                if (e.routine == keep) e.routine = Routine();
            routines_.holeMade();
        }
        return;
    }
    // Without this test, starting a routine that is already scheduled would enter it twice and
    // resume it twice a frame.
    if (!p.scheduled) {
        p.scheduled = true;
        routines_.add({keep, Ref<Script>(&owner)});
    }
}

// Entries are emptied in place, not erased, because resumeRoutines may be walking the list at this
// moment. A routine started by another script is left alone.
void World::StopRoutine(Script& owner, const Routine& routine) {
    for (auto& e : routines_) {
        if (e.routine.valid() && e.routine == routine && e.owner.get() == &owner) {
            e.routine.promise().scheduled = false;
            e.routine = Routine();
            routines_.holeMade();
        }
    }
}

void World::StopRoutines(Script& owner) {
    for (auto& e : routines_) {
        if (e.routine.valid() && e.owner.get() == &owner) {
            e.routine.promise().scheduled = false;
            e.routine = Routine();
            routines_.holeMade();
        }
    }
}

size_t World::routineCount() const {
    return routines_.count();
}

// A negative delay counts as 0. The name is copied, as the view may not outlive the wait, and it
// is looked up only when the call is due, so an unknown method is reported then and not here.
void World::InvokeLater(Component& target, std::string_view method, float seconds) {
    delayedCalls_.push_back(
        {Ref<Component>(&target), std::string(method), Time::time() + std::max(0.f, seconds)});
}

void World::CancelInvokes(Component& target) {
    std::erase_if(delayedCalls_, [&](const DelayedCall& c) { return c.target.get() == &target; });
}

bool World::HasInvokes(const Component& target) const {
    for (const auto& c : delayedCalls_)
        if (c.target.get() == &target) return true;
    return false;
}

// Returns false without a dispatcher too, so in that case runDelayedCalls reports each due call as
// a missing method.
bool World::CallByName(Component& target, std::string_view method, const MessageArg& arg) {
    return dispatcher_ != nullptr && dispatcher_->invoke(target, method, arg);
}

}  // namespace engine
