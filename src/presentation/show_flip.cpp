#include "presentation/show_flip.h"

#include "platform/core/game_object.h"
#include "platform/data/reflect.h"
#include "platform/tween/tween.h"

void ShowFlip::LateUpdate() {
    if (wasShown_.size() != Watched.size()) {
        wasShown_.assign(Watched.size(), false);
        rest_.assign(Watched.size(), glm::vec3(0.f));
        for (size_t i = 0; i < Watched.size(); ++i)
            if (Watched[i]) rest_[i] = Watched[i]->localEulerAngles();
    }
    for (size_t i = 0; i < Watched.size(); ++i) {
        engine::Transform* t = Watched[i].get();
        const bool shown = t != nullptr && t->gameObject().activeInHierarchy();
        if (shown && !wasShown_[i] && seen_) {
            const glm::vec3 rest = rest_[i];
            engine::tween::KillAll(*t);
            t->setLocalEulerAngles(rest + glm::vec3(0.f, 90.f, 0.f));
            engine::tween::LocalRotate(*t, rest, Duration).SetEase(engine::Ease::OutBack);
        }
        wasShown_[i] = shown;
    }
    seen_ = true;
}

void ShowFlip::Declare(engine::TypeBuilder<ShowFlip>& type) {
    type.name("ShowFlip").FIELD(Watched).FIELD(Duration);
}
