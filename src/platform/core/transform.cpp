#include "platform/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace engine {

glm::vec3 Transform::localEulerAngles() const {
    return math::ToEuler(localRotation_);
}

void Transform::setLocalEulerAngles(glm::vec3 degrees) {
    setLocalRotation(math::Euler(degrees));
}

glm::vec3 Transform::position() const {
    glm::vec3 p = localPosition_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_)
        p = t->localRotation_ * (t->localScale_ * p) + t->localPosition_;
    return p;
}

void Transform::setPosition(glm::vec3 p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

void Transform::setRotation(glm::quat q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const {
    return math::ToEuler(rotation());
}

void Transform::setEulerAngles(glm::vec3 degrees) {
    setRotation(math::Euler(degrees));
}

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) s *= t->localScale_;
    return s;
}

void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat q) {
    setPosition(p);
    setRotation(q);
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}

void Transform::setForward(glm::vec3 direction) {
    setRotation(math::LookRotation(direction));
}

glm::mat4 Transform::localMatrix() const {
    // Translation * rotation * scale, composed directly: the rotation's columns scaled, the
    // position as the last column (the same numbers the three-matrix product gives).
    glm::mat4 m = glm::mat4_cast(localRotation_);
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = glm::vec4(localPosition_, 1.f);
    return m;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (worldMatrixValid_) return worldMatrix_;
    const glm::mat4 m = localMatrix();
    worldMatrix_ = parent_ ? math::AffineProduct(parent_->localToWorldMatrix(), m) : m;
    worldMatrixValid_ = true;
    return worldMatrix_;
}

void Transform::invalidateWorldMatrix() {
    if (!worldMatrixValid_) return;
    worldMatrixValid_ = false;
    for (Transform* child : children_) child->invalidateWorldMatrix();
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(glm::vec3 p) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        p = t->localRotation_ * (t->localScale_ * p) + t->localPosition_;
    return p;
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
    const glm::vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    const glm::vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

glm::vec3 Transform::TransformDirection(glm::vec3 d) const {
    return rotation() * d;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 d) const {
    return glm::inverse(rotation()) * d;
}

void Transform::Translate(glm::vec3 delta, Space space) {
    if (space == Space::Self)
        setPosition(position() + rotation() * delta);
    else
        setPosition(position() + delta);
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
    const glm::quat turn = math::Euler(eulerDegrees);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * turn);
    else
        setRotation(turn * rotation());
}

void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    const glm::quat turn = math::AngleAxis(degrees, axis);
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    const glm::vec3 d = worldTarget - position();
    if (glm::dot(d, d) < 1e-12f) return;
    setRotation(math::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    const bool wasActive = gameObject().activeInHierarchy();
    const glm::vec3 p = position();
    const glm::quat q = rotation();
    const glm::vec3 s = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // A child belongs to its parent's scene, so unloading a scene takes all of it along.
        if (Scene* scene = parent_->gameObject().scene_; scene != gameObject().scene_) setSceneOfTree(scene);
    }
    if (worldPositionStays) {
        setPosition(p);
        setRotation(q);
        const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.f);
        auto safeDiv = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
        setLocalScale({safeDiv(s.x, ps.x), safeDiv(s.y, ps.y), safeDiv(s.z, ps.z)});
    }
    changed();  // A new parent chain is a change even when no local value moved.
    // Moving under an inactive parent (or out from under one) changes the active hierarchy.
    gameObject().onHierarchyActiveChanged(wasActive);
}

void Transform::setSceneOfTree(Scene* scene) {
    gameObject().scene_ = scene;
    for (Transform* child : children_) child->setSceneOfTree(scene);
}

bool Transform::ResetForReuse() {
    localPosition_ = glm::vec3(0.f);
    localRotation_ = glm::quat(1.f, 0.f, 0.f, 0.f);
    localScale_ = glm::vec3(1.f);
    version_ = 0;
    worldMatrix_ = glm::mat4(1.f);
    worldMatrixValid_ = false;
    return true;
}

void Transform::detachFromParent() {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    invalidateWorldMatrix();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace engine
