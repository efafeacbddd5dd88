#include "throwing/trajectory_dot_pool.h"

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
