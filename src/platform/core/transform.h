#pragma once
// Transform: position, rotation and scale relative to the parent, with an ordered child list.
// World values are computed from the parent chain on demand; the local-to-world matrix is kept
// once computed, until this transform or one above it changes. Positions in world units, angles in
// degrees; Euler angles turn about Z, then X, then Y and read back in [0, 360).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/component.h"

namespace engine {

class Scene;

enum class Space { World, Self };

class Transform final : public Component {
public:
    // Local values (relative to the parent).
    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p) {
        localPosition_ = p;
        changed();
    }
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat q) {
        localRotation_ = glm::normalize(q);
        changed();
    }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s) {
        localScale_ = s;
        changed();
    }
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);

    // World values.
    glm::vec3 position() const;
    void setPosition(glm::vec3 p);
    glm::quat rotation() const;
    void setRotation(glm::quat q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(glm::vec3 degrees);
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(glm::vec3 p, glm::quat q);

    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;
    // Turns the transform so that its forward points along `direction` (world up kept).
    void setForward(glm::vec3 direction);

    // Local position, rotation and scale as one matrix (to the parent's space).
    glm::mat4 localMatrix() const;
    // Kept between calls: recomputed only after a change of this transform or an ancestor.
    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 p) const;
    glm::vec3 InverseTransformPoint(glm::vec3 p) const;
    glm::vec3 TransformDirection(glm::vec3 d) const;
    glm::vec3 InverseTransformDirection(glm::vec3 d) const;

    // Moves by `delta`, in the transform's own axes (Self, the default) or world axes.
    void Translate(glm::vec3 delta, Space space = Space::Self);
    void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
    void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});
    void LookAt(const Transform& target, glm::vec3 worldUp = {0, 1, 0}) {
        LookAt(target.position(), worldUp);
    }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Room for `count` children, so that making them one by one grows the list once.
    void reserveChildren(size_t count) { children_.reserve(count); }
    // Finds a descendant by a slash-separated path of child names ("Body/Hat").
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform* root();

    // Bumped on every local change of this transform (not of its parents).
    uint32_t version() const { return version_; }

    // Back to a new transform's pose (identity). Its links are the world's to keep: a spare
    // keeps its children hanging under it.
    bool ResetForReuse() override;

private:
    friend class GameObject;
    friend class World;
    void detachFromParent();
    void setSceneOfTree(Scene* scene);
    void changed() {
        ++version_;
        if (worldMatrixValid_) invalidateWorldMatrix();
    }
    void invalidateWorldMatrix();

    // What moving a transform and reading it back touch comes first, side by side: a crowd's
    // walks (movement, the physics sync) read and write these for thousands of members a step.
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    uint32_t version_ = 0;
    Transform* parent_ = nullptr;  // Both ends of a parent link are kept in step by SetParent.
    // The cached local-to-world matrix. A transform's cache is valid only while its parent's is,
    // so a subtree whose root is invalid is invalid all through and invalidation stops there.
    mutable bool worldMatrixValid_ = false;
    std::vector<Transform*> children_;
    mutable glm::mat4 worldMatrix_{1.f};
};

}  // namespace engine
