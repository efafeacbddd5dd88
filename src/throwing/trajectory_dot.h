#pragma once
// One dot of the drawn throw arc. A dot has no behaviour of its own: whatever touches it is
// unaffected. It only remembers the pool that created it.

#include "platform/core/component.h"

template <class T>
class Pool;
class PointsPool;

class Points : public engine::Script {
public:
    void SetPool(PointsPool* projectilePool);

private:
    friend void RegisterBallTypes();
    engine::Ref<Pool<Points>> pool;  // the pool that created this dot
};
