#include "match/register_finish_types.h"

#include "match/tutorial.h"
#include "match/winning_line.h"
#include "platform/data/reflect.h"
#include "platform/spline/spline_path.h"

void RegisterFinishTypes() {
    auto& r = engine::TypeRegistry::get();

    r.component<WinningLine>("WinningLine")
        .field<&WinningLine::PlayerSpline>("PlayerSpline")
        .field<&WinningLine::OpponentSpline>("OpponentSpline")
        .method<&WinningLine::TriggerCollision>("TriggerCollision");
    r.component<Tutorial>("Tutorial");
}
