#pragma once
// Game objects: a name, tag, layer, own active flag, a transform and a list of components.
// Objects are owned by the world; see world.h for creation, copying and destruction.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/message_arg.h"
#include "platform/core/transform.h"

namespace engine {

class Scene;
class World;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// `component` as a T, or null. A final component type is matched by its exact dynamic type: one
// type comparison where a dynamic_cast walks every base class of the component it fails on, and
// per-frame passes ask each object for several types.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
        return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    else
        return dynamic_cast<T*>(component);
}

class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Physics layer, 0 to 31.
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Activating runs Awake/OnEnable of the components that become active; deactivating runs
    // OnDisable and ends their routines.
    void SetActive(bool active);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    // The world that made this object and owns it.
    World& world() const { return *world_; }

    // Adds a component; on an active object its Awake and OnEnable run inside this call.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = MakeComponent<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    // Adds an already constructed component (used by the data loader's factories).
    Component* AddComponent(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    }
    // Depth-first over this object and its descendants; inactive ones only if asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // This object, then its parent chain.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Room for `count` components in all, the transform included, so that adding them one by one
    // grows the list once (the data loader knows how many an object gets).
    void reserveComponents(size_t count) { components_.reserve(count); }

    // By-name message to every component of this object that has a bindable method of that name
    // (one taking the value's kind, else one taking nothing). Logs an error naming the object and
    // method when nothing receives it, unless the sender says a receiver is not required.
    void SendMessage(std::string_view method);
    void SendMessage(std::string_view method, float value);
    void SendMessage(std::string_view method, int value);
    void SendMessage(std::string_view method, std::string_view value);
    void SendMessage(std::string_view method, const MessageArg& value, SendMessageOptions options);

private:
    friend class World;
    friend class Transform;
    friend class Component;
    GameObject(World& world, std::string name);
    void onHierarchyActiveChanged(bool wasActive);
    void attach(std::unique_ptr<Component> component);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool built_ = false;     // False while a scene or template is still being assembled.
    size_t worldIndex_ = 0;  // Position in the world's object list.
    World* world_ = nullptr;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    ObjectId copyOf_;  // The original this object was copied from by Instantiate, if any.
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents<T>(out);
    for (Transform* child : transform_->children())
        child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
