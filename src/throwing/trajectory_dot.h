#pragma once
// One dot of the drawn throw arc. A dot has no behaviour of its own: whatever touches it is
// unaffected. It only remembers the pool that created it.

#include "platform/core/component.h"
#include "platform/data/declare.h"

template <class T>
class Pool;
class PointsPool;

class Points : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<Points>& type);

    void SetPool(PointsPool* projectilePool);

private:
    engine::Ref<Pool<Points>> pool;  // the pool that created this dot
};
