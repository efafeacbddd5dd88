#include "throwing/trajectory_dot_pool.h"

#include "platform/data/reflect.h"

Points* PointsPool::GetItem() {
    Points* dot = Pool<Points>::GetItem();
    if (dot != nullptr) dot->gameObject().SetActive(true);
    return dot;
}

void PointsPool::DeActiveALl() {
    for (const engine::Ref<Points>& item : pooledItems) {
        if (Points* dot = item.get()) {
            dot->gameObject().SetActive(false);
            dot->transform().setPosition({0.f, 0.f, 0.f});
        }
    }
}

void PointsPool::DeActiveALltill(int limit) {
    for (int index = limit < 0 ? 0 : limit; index < static_cast<int>(pooledItems.size()); ++index)
        if (Points* dot = pooledItems[index].get()) dot->gameObject().SetActive(false);
}

Points* PointsPool::InstantiateNewItem(int index) {
    Points* dot = Pool<Points>::InstantiateNewItem(index);
    if (dot != nullptr) dot->SetPool(this);
    return dot;
}

// The pool's list of items is not data either: Init builds it.
void PointsPool::Declare(engine::TypeBuilder<PointsPool>& type) {
    type.name("PointsPool")
        .FIELD(grow)
        .FIELD(initOnAwake)
        .FIELD(size)
        .count()
        .FIELD_AS(template_, "template")
        .method<static_cast<void (Pool<Points>::*)()>(&Pool<Points>::Init)>("Init")
        .METHOD(Reset);
}
