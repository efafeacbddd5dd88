#pragma once
// The pool of the throw arc's dots. The launcher re-fetches and re-places its dots every frame:
// it deactivates them all with DeActiveALl, then takes one dot per arc point with GetItem, which
// hands out the free dot with the lowest list position, already active. So the redraw only
// activates, deactivates and moves dots that exist; none is created once the pool is full.

#include "platform/data/declare.h"
#include "throwing/pool.h"
#include "throwing/trajectory_dot.h"

class PointsPool : public Pool<Points> {
public:
    static void Declare(engine::TypeBuilder<PointsPool>& type);

    // The free dot with the lowest list position, activated; null when none is free and the pool
    // may not grow.
    Points* GetItem() override;
    // Deactivates every dot and moves it to the world origin.
    void DeActiveALl();
    // Deactivates the dots from list position `limit` to the end; the others keep their state.
    void DeActiveALltill(int limit);

protected:
    Points* InstantiateNewItem(int index) override;
};
