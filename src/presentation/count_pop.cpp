/*
 * Reads the source label's count each late update, compares it with the last one, and starts or
 * extends a pop when they differ. The rest of the update ages the pop, then moves and fades the
 * label. A negative age_ means that no pop is running.
 */
#include "presentation/count_pop.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/reflect.h"

namespace {

// The count a label shows, or -1 when it shows no whole number.
int CountOf(const std::string& text) {
    // The whole text must be a number: "12" gives 12, while "12a" and an empty text give -1.
    int n = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    return error == std::errc() && end == text.data() + text.size() ? n : -1;
}

}  // namespace

void CountPop::Start() {
    rest_ = transform().localPosition();
    if (auto* label = GetComponent<engine::TextLabel>()) label->setEnabled(false);
}

void CountPop::LateUpdate() {
    engine::TextLabel* pop = GetComponent<engine::TextLabel>();
    const engine::TextLabel* source = Source.get();
    if (pop == nullptr || source == nullptr) return;
    const int count = CountOf(source->text());
    // last_ is -1 until a count has been read, so the first count does not pop.
    if (source->isActiveAndEnabled() && count >= 0 && last_ >= 0 && count != last_) {
        // A change inside the merge window adds to the shown one: +5, then a drop of 2, shows +3.
        // Otherwise the sum starts from 0.
        change_ = (age_ >= 0.f && age_ < MergeTime ? change_ : 0) + count - last_;
        // A merged change keeps the running age, so a stream of changes cannot hold the window
        // open.
        if (age_ < 0.f || age_ >= MergeTime) age_ = 0.f;
        pop->setText((change_ > 0 ? "+" : "") + std::to_string(change_));
        pop->backingColor = change_ > 0 ? GainColor : LossColor;
        // Merged changes that cancel out, such as +3 and -3, end the pop instead of showing 0.
        if (change_ == 0) age_ = -1.f;
    }
    // Kept up to date while the source is hidden too, so changes made then do not pop once it
    // shows again.
    if (count >= 0) last_ = count;

    if (age_ >= 0.f) age_ += engine::Time::deltaTime();
    const bool showing = age_ >= 0.f && age_ < Duration;
    if (!showing) age_ = -1.f;
    if (pop->enabled() != showing) pop->setEnabled(showing);
    if (!showing) return;
    const float t = age_ / Duration;
    transform().setLocalPosition(rest_ + glm::vec3(0.f, Rise * t, 0.f));
    // Fully there for the first half, then fading.
    const float alpha = std::clamp(2.f - 2.f * t, 0.f, 1.f);
    engine::Color c = pop->color;
    c.a = alpha;
    pop->color = c;
    engine::Color b = change_ > 0 ? GainColor : LossColor;
    // Scales the authored alpha instead of replacing it: at t = 0.75, alpha is 0.5 and 0.95
    // becomes 0.475.
    b.a *= alpha;
    pop->backingColor = b;
}

void CountPop::Declare(engine::TypeBuilder<CountPop>& type) {
    type.name("CountPop")
        .FIELD(Source)
        .FIELD(Rise)
        .FIELD(Duration)
        .FIELD(MergeTime)
        .FIELD(GainColor)
        .FIELD(LossColor);
}
