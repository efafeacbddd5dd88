#pragma once
// State behaviours: code attached to a state of an animator controller, called by the animation
// system while an animator is in that state (see animator.h for when each call comes).
//
// The controller holds one authored instance per behaviour; each Animator plays with its own
// copies (made with Clone when it binds the controller), so a behaviour may keep memory between
// the calls of one stay in a state without animators sharing it. A behaviour type derives from
// StateBehaviour<itself>, which supplies Clone from the copy constructor:
//
//   class Footsteps : public engine::StateBehaviour<Footsteps> {
//   public:
//       void OnStateUpdate(engine::Animator& a, const engine::AnimatorStateInfo& s) override;
//   };

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/data/asset.h"
#include "platform/data/declare.h"

namespace engine {

class Animator;

// The state an animator is in, as its behaviours see it. `name` stays valid while the
// controller is not edited.
struct AnimatorStateInfo {
    std::string_view name;
    uint32_t nameHash = 0;       // Animator::StringToHash(name).
    float normalizedTime = 0.f;  // Seconds in the state / clip length: 0.5 half-way through the first
                                 // play, 2.25 a quarter into the third loop. Keeps growing past 1 also
                                 // for states that do not loop.
    float length = 0.f;          // Clip length, seconds.
    float speed = 1.f;           // The state's speed.
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

class StateMachineBehaviour : public Asset {
public:
    static void Declare(TypeBuilder<StateMachineBehaviour>& type);

    StateMachineBehaviour() = default;
    StateMachineBehaviour& operator=(const StateMachineBehaviour&) = delete;

    // A fresh instance with the same authored fields (StateBehaviour<T> implements it).
    virtual std::shared_ptr<StateMachineBehaviour> Clone() const = 0;

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}

protected:
    // Copies are new engine objects (with their own id) carrying the same name.
    StateMachineBehaviour(const StateMachineBehaviour& other) : Asset() { setName(other.name()); }
};

template <class Derived>
class StateBehaviour : public StateMachineBehaviour {
public:
    std::shared_ptr<StateMachineBehaviour> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
