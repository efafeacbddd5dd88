#pragma once
// Response lists: the authored wiring from a button, slider, event channel or path event to
// operations on scene objects. A list is an ordered list of bound calls; invoking it calls each in
// list order. A call names its target object, a component type on it (or "GameObject" for the
// object's own SetActive), a bindable method and either a fixed argument or, for lists that
// carry a value, the raiser's value ("dynamic"). A call may instead target a data asset (an event
// channel's Raise, a shared variable's setter). Listeners added from code run after the bound
// calls.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/data/reflect.h"

namespace engine {

struct BoundCall {
    Ref<GameObject> target;
    AssetRef<Asset> asset;  // Set instead of `target` for a call on a data asset.
    std::string component;  // Registered type name, or "GameObject"; empty for asset calls.
    std::string method;
    MessageArg argument;   // The fixed argument (monostate for methods taking none).
    bool dynamic = false;  // Pass the raiser's value instead of `argument`.
    // A fixed argument that names something instead: `referenceArgument` says which kind, and
    // the object, transform or component is in `objectArgument`, the asset in `assetArgument`.
    ArgKind referenceArgument = ArgKind::None;
    Ref<Object> objectArgument;
    AssetRef<Asset> assetArgument;
};

class ResponseListBase {
public:
    std::vector<BoundCall> calls;
    size_t size() const { return calls.size(); }

protected:
    // Calls every bound call in order; `raised` is the raiser's value for dynamic calls.
    void invokeBound(const CallArg& raised) const;
};

// Invokes a single bound call; returns false (and logs an error naming the object, component and
// method) when the call cannot be resolved.
bool InvokeBoundCall(const BoundCall& call, const CallArg& raised);

template <class... Args>
class ResponseList;

// A list whose calls take no value from the raiser.
template <>
class ResponseList<> : public ResponseListBase {
public:
    static constexpr ArgKind kArgKind = ArgKind::None;
    void Invoke() const {
        invokeBound(CallArg{});
        for (const auto& l : listeners_) l();
    }
    void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }

private:
    std::vector<std::function<void()>> listeners_;
};

// A list whose calls may receive the raiser's value.
template <class A>
class ResponseList<A> : public ResponseListBase {
public:
    static constexpr ArgKind kArgKind = reflect_detail::argKindOf<A>();
    void Invoke(const A& value) const {
        CallArg arg;
        if constexpr (std::is_same_v<A, ObjectArray>)
            arg.payload = &value;
        else
            arg.value = MessageArg(value);
        invokeBound(arg);
        for (const auto& l : listeners_) l(value);
    }
    void AddListener(std::function<void(const A&)> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }

private:
    std::vector<std::function<void(const A&)>> listeners_;
};

}  // namespace engine
