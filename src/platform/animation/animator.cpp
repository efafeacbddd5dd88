#include "platform/animation/animator.h"

#include <cmath>

#include "platform/animation/animation_system.h"
#include "platform/core/log.h"
#include "platform/data/reflect.h"

namespace engine {

Animator::~Animator() {
    if (AnimationSystem* s = system_.get()) s->remove(*this);
}

void Animator::OnEnable() {
    AnimationSystem* s = world().system<AnimationSystem>();
    if (s == nullptr) {
        AnimationSystem::reportMissing(*this);
        return;
    }
    s->add(*this);
}

void Animator::OnDisable() {
    if (AnimationSystem* s = system_.get()) s->remove(*this);
}

bool Animator::ResetForReuse() {
    if (system_) return false;  // still stepped: not disabled
    bound_ = nullptr;
    boundRevision_ = 0;
    behaviours_.clear();
    triggerStamps_.clear();
    nextStamp_ = 1;
    current_ = -1;
    pendingPlay_ = -1;
    time_ = 0.f;
    stepping_ = false;
    reported_ = false;
    slot_ = 0;
    return true;
}

uint32_t Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

void Animator::reportOnce(const std::string& problem) {
    if (reported_) return;
    reported_ = true;
    Log::Warning("Animator on \"" + name() + "\": " + problem);
}

// --- Binding the controller ------------------------------------------------------------------

bool Animator::bound() {
    // Rebinding while behaviours run would pull their instances from under them.
    if (!stepping_ && (controller != bound_ || (bound_ && bound_->revision() != boundRevision_))) bind();
    return bound_ && bound_->defaultStateIndex() >= 0;
}

void Animator::bind() {
    for (auto& list : behaviours_)
        for (auto& b : list) b->OnDisable();
    behaviours_.clear();
    triggerStamps_.clear();
    current_ = -1;
    pendingPlay_ = -1;
    time_ = 0.f;
    bound_ = controller;
    if (!bound_) return;
    bound_->EnsureRead();
    boundRevision_ = bound_->revision();
    behaviours_.resize(bound_->states.size());
    for (size_t s = 0; s < bound_->states.size(); ++s) {
        for (const auto& prototype : bound_->states[s].behaviours) {
            if (!prototype) continue;
            behaviours_[s].push_back(prototype->Clone());
            behaviours_[s].back()->OnEnable();
        }
    }
    triggerStamps_.assign(bound_->triggerNames().size(), 0);
}

// --- Requests --------------------------------------------------------------------------------

void Animator::SetTrigger(std::string_view trigger) {
    if (!bound()) {
        reportOnce("no controller with states; trigger \"" + std::string(trigger) + "\" ignored");
        return;
    }
    const int i = bound_->triggerIndex(trigger);
    if (i < 0) {
        reportOnce("controller \"" + bound_->label() + "\" has no trigger \"" + std::string(trigger) + "\"");
        return;
    }
    triggerStamps_[i] = nextStamp_++;
}

void Animator::ResetTrigger(std::string_view trigger) {
    if (!bound()) return;
    const int i = bound_->triggerIndex(trigger);
    if (i >= 0) triggerStamps_[i] = 0;
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
    if (!bound_) return false;
    const int i = bound_->triggerIndex(trigger);
    return i >= 0 && static_cast<size_t>(i) < triggerStamps_.size() && triggerStamps_[i] != 0;
}

void Animator::Play(std::string_view state) {
    if (!bound()) {
        reportOnce("no controller with states; Play(\"" + std::string(state) + "\") ignored");
        return;
    }
    const int i = bound_->stateIndex(state);
    if (i < 0) {
        reportOnce("controller \"" + bound_->label() + "\" has no state \"" + std::string(state) + "\"");
        return;
    }
    pendingPlay_ = i;
}

// --- Reading ---------------------------------------------------------------------------------

const AnimatorState* Animator::stateAt(int index) const {
    // The bounds check covers a controller edited in code since it was bound.
    if (index < 0 || !bound_ || static_cast<size_t>(index) >= bound_->states.size()) return nullptr;
    return &bound_->states[index];
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    const AnimatorState* s = stateAt(current_);
    return s != nullptr ? s->name : none;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = stateAt(current_);
    return s != nullptr ? time_ / s->length : 0.f;
}

float Animator::clipTime() const {
    const AnimatorState* state = stateAt(current_);
    if (state == nullptr) return 0.f;
    const AnimatorState& s = *state;
    if (s.loop) {
        const float t = std::fmod(time_, s.length);
        return t < 0.f ? t + s.length : t;
    }
    return time_ < 0.f ? 0.f : (time_ > s.length ? s.length : time_);
}

AnimatorStateInfo Animator::infoOf(int state) const {
    AnimatorStateInfo info;
    const AnimatorState* found = stateAt(state);
    if (found == nullptr) return info;
    const AnimatorState& s = *found;
    info.name = s.name;
    info.nameHash = StringToHash(s.name);
    info.normalizedTime = time_ / s.length;
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    return infoOf(current_);
}

// --- Stepping --------------------------------------------------------------------------------

void Animator::enter(int state) {
    current_ = state;
    time_ = 0.f;
    const AnimatorStateInfo info = infoOf(state);
    const auto& list = behaviours_[state];
    for (size_t i = 0; i < list.size(); ++i) list[i]->OnStateEnter(*this, info);
}

void Animator::exit() {
    const AnimatorStateInfo info = infoOf(current_);
    const auto& list = behaviours_[current_];
    for (size_t i = 0; i < list.size(); ++i) list[i]->OnStateExit(*this, info);
}

int Animator::pickTransition() const {
    const auto& links = bound_->links();
    int best = -1;
    uint64_t bestStamp = 0;
    for (size_t i = 0; i < links.size(); ++i) {
        const AnimatorController::Link& l = links[i];
        if (l.from >= 0 ? l.from != current_ : (!l.toSelf && l.to == current_)) continue;
        const uint64_t stamp = triggerStamps_[l.trigger];
        if (stamp > bestStamp) {
            best = static_cast<int>(i);
            bestStamp = stamp;
        }
    }
    return best;
}

void Animator::Step(float dt) {
    if (!bound()) return;
    stepping_ = true;
    if (current_ < 0) {
        enter(bound_->defaultStateIndex());
    } else {
        time_ += dt * speed * bound_->states[current_].speed;
    }

    int next = -1;
    if (pendingPlay_ >= 0) {
        next = pendingPlay_;
        pendingPlay_ = -1;
    } else if (const int t = pickTransition(); t >= 0) {
        const AnimatorController::Link& l = bound_->links()[t];
        const uint64_t taken = triggerStamps_[l.trigger];
        for (uint64_t& stamp : triggerStamps_)
            if (stamp <= taken) stamp = 0;
        next = l.to;
    }
    if (next >= 0) {
        exit();
        enter(next);
    }

    // Most states have no behaviours: skip building the state's info for nobody.
    if (const auto& list = behaviours_[current_]; !list.empty()) {
        const AnimatorStateInfo info = infoOf(current_);
        for (size_t i = 0; i < list.size(); ++i) list[i]->OnStateUpdate(*this, info);
    }
    stepping_ = false;
}

void Animator::Declare(TypeBuilder<Animator>& type) {
    type.name("Animator").FIELD(controller).FIELD(speed).METHOD(SetTrigger).METHOD(ResetTrigger).METHOD(Play);
}

}  // namespace engine
