#include "platform/core/game_object.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : name_(std::move(name)), world_(&world) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    t->transform_ = transform_;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    const int clamped = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
    if (clamped == layer_) return;
    layer_ = clamped;
    ++world_->layerChanges_;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool parentActive =
        transform_->parent() == nullptr || transform_->parent()->gameObject().activeInHierarchy();
    activeSelf_ = active;
    if (!built_ || !parentActive) return;
    if (active)
        world_->activate(*this);
    else
        world_->deactivate(*this);
}

void GameObject::onHierarchyActiveChanged(bool wasActive) {
    if (!built_) return;
    const bool now = activeInHierarchy();
    if (now == wasActive) return;
    if (now)
        world_->activate(*this);
    else
        world_->deactivate(*this);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    c.transform_ = transform_;
    components_.push_back(std::move(component));
    if (built_ && activeInHierarchy()) world_->awakeAndEnable(c);
}

namespace {

void sendToAll(GameObject& object, std::string_view method, const MessageArg& arg,
               SendMessageOptions options) {
    World& world = object.world();
    bool received = false;
    // Index walk: a receiver may add components.
    for (size_t i = 0; i < object.components().size(); ++i)
        received |= world.CallByName(*object.components()[i], method, arg);
    if (!received && options == SendMessageOptions::RequireReceiver)
        Log::Error("SendMessage " + std::string(method) + " has no receiver on object \"" + object.name() +
                   "\"");
}

}  // namespace

void GameObject::SendMessage(std::string_view method) {
    sendToAll(*this, method, MessageArg(), SendMessageOptions::RequireReceiver);
}
void GameObject::SendMessage(std::string_view method, float value) {
    sendToAll(*this, method, MessageArg(value), SendMessageOptions::RequireReceiver);
}
void GameObject::SendMessage(std::string_view method, int value) {
    sendToAll(*this, method, MessageArg(value), SendMessageOptions::RequireReceiver);
}
void GameObject::SendMessage(std::string_view method, std::string_view value) {
    sendToAll(*this, method, MessageArg(std::string(value)), SendMessageOptions::RequireReceiver);
}
void GameObject::SendMessage(std::string_view method, const MessageArg& value, SendMessageOptions options) {
    sendToAll(*this, method, value, options);
}

}  // namespace engine
