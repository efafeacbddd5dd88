#include "platform/data/response_list.h"

#include "platform/core/log.h"

namespace engine {

namespace {

Component* findComponentByType(GameObject& object, const TypeInfo& type) {
    for (const auto& c : object.components()) {
        const TypeInfo* t = TypeRegistry::get().typeOf(*c);
        if (t != nullptr && t->isA(type)) return c.get();
    }
    return nullptr;
}

std::string describe(const BoundCall& call) {
    return call.component + "." + call.method;
}

}  // namespace

bool InvokeBoundCall(const BoundCall& call, const CallArg& raised) {
    CallArg arg = call.dynamic ? raised : CallArg{call.argument, nullptr};
    if (!call.dynamic && call.referenceArgument != ArgKind::None) {
        arg.reference = call.referenceArgument;
        arg.object = call.objectArgument.get();
        arg.asset = call.assetArgument;
    }
    if (call.asset) {
        if (CallMethod(*call.asset, call.method, arg)) return true;
        Log::Error("response on asset \"" + call.asset->assetPath() + "\": " + call.method +
                   " is not a bindable method taking " + ArgKindName(ArgKindOf(arg)));
        return false;
    }
    GameObject* target = call.target.get();
    if (target == nullptr) {
        Log::Error("response " + describe(call) + ": its target object is missing");
        return false;
    }
    if (call.component == "GameObject") {
        if (call.method == "SetActive") {
            const bool* b = std::get_if<bool>(&arg.value);
            target->SetActive(b != nullptr && *b);
            return true;
        }
        Log::Error("response on \"" + target->name() + "\": GameObject has no bindable method " +
                   call.method);
        return false;
    }
    const TypeInfo* type = TypeRegistry::get().find(call.component);
    Component* component = type ? findComponentByType(*target, *type) : nullptr;
    if (component == nullptr) {
        Log::Error("response on \"" + target->name() + "\": no component " + call.component + " for " +
                   call.method);
        return false;
    }
    if (!CallMethod(*component, call.method, arg)) {
        Log::Error("response on \"" + target->name() + "\": " + describe(call) +
                   " is not a bindable method taking " + ArgKindName(ArgKindOf(arg)));
        return false;
    }
    return true;
}

void ResponseListBase::invokeBound(const CallArg& raised) const {
    // The count is read once: calls added while invoking run from the next invocation on.
    const size_t n = calls.size();
    for (size_t i = 0; i < n && i < calls.size(); ++i) InvokeBoundCall(calls[i], raised);
}

}  // namespace engine
