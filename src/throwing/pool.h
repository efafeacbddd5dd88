#pragma once
// Object pool: copies of one template item, all created in advance under the pool's own object
// and kept inactive, handed out on request.
//
//   Pool<T>          T is a component type whose object can be (de)activated.
//     Init()         fills the pool with `size` items, once.
//     Init(capacity) the first time, fills it with `capacity` items; later grows it to
//                    `capacity` (never shrinks).
//     GetItem()      the free (inactive) item with the lowest list position, still inactive; when
//                    none is free, one new item if `grow` is set, else null. Null before Init.
//     GetItemAt(i)   the item at list position i, free or not; past the end, one new item if
//                    `grow` is set (only one, whatever i was), else null.
//     Reset()        deactivates every item.
//     GetList()      the list itself, in creation order.
//     Size           the number of items Init and GrowTo created (items GetItem and GetItemAt
//                    create on demand raise the list's count, not Size).
//
// Items are named after the template and their list position ("Dot-0", "Dot-1", ...). The pool
// never destroys or removes an item: a free item is an inactive one, and giving an item back
// means deactivating it. The list only grows and its order never changes, so a caller that
// deactivates everything and then takes k items in a row gets list positions 0 to k - 1 in order.
// Returned pointers are valid for the current frame; keep a Ref across frames.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

template <class T>
class Pool : public engine::Script {
public:
    // With initOnAwake the pool is full before any other component's first-frame Start.
    void Awake() override {
        if (initOnAwake) Init();
    }

    virtual void Init() {
        if (!created_) Init(size);
    }

    virtual void Init(int capacity) {
        if (!created_) {
            created_ = true;
            size = capacity;
            pooledItems.clear();
            for (int index = 0; index < size; ++index) pooledItems.push_back(InstantiateNewItem(index));
        } else if (size < capacity) {
            GrowTo(capacity);
        }
    }

    virtual void Reset() {
        for (const engine::Ref<T>& item : pooledItems)
            if (T* live = item.get()) live->gameObject().SetActive(false);
    }

    virtual T* GetItem() {
        if (!created_) return nullptr;  // nothing to walk and no list to add to
        for (const engine::Ref<T>& item : pooledItems) {
            T* live = item.get();
            // Something outside the pool destroyed this item: answer with no item.
            if (live == nullptr) return nullptr;
            if (!live->gameObject().activeSelf()) return live;
        }
        return growByOne();
    }

    virtual T* GetItemAt(int index) {
        if (pooledItems.empty()) return nullptr;
        if (index >= 0 && index < static_cast<int>(pooledItems.size())) return pooledItems[index].get();
        // Past the end: at most one new item, numbered with its own list position.
        return growByOne();
    }

    std::vector<engine::Ref<T>>& GetList() { return pooledItems; }
    int Size() const { return size; }

protected:
    virtual void GrowTo(int newSize) {
        for (int index = size; index < newSize; ++index) pooledItems.push_back(InstantiateNewItem(index));
        size = newSize;
    }

    // One inactive copy of the template as a child of the pool's object, keeping the template's
    // local pose relative to it, named "<template name>-<index>".
    virtual T* InstantiateNewItem(int index) {
        const T* original = template_.get();
        if (original == nullptr) return nullptr;
        engine::GameObject* copy = engine::Instantiate(original->gameObject(), &transform());
        copy->setName(original->gameObject().name() + "-" + std::to_string(index));
        copy->SetActive(false);
        return copy->template GetComponent<T>();
    }

    // Authored (a concrete pool declares them).
    bool grow = false;         // when nothing is free, create one more instead of answering null
    bool initOnAwake = false;  // fill the pool when its object is created
    int size = 0;              // items to create at Init; afterwards, items Init and GrowTo created
    engine::Ref<T> template_;  // the template item (authored as "template")
    std::vector<engine::Ref<T>> pooledItems;

private:
    T* growByOne() {
        if (!grow) return nullptr;
        T* item = InstantiateNewItem(static_cast<int>(pooledItems.size()));
        pooledItems.push_back(item);
        return item;
    }

    bool created_ = false;  // Init has created the list
};
