// SPDX-License-Identifier: MIT
// Transform: where a scene object stands (position, rotation, scale relative to its parent) and
// its place in the object hierarchy (parent and ordered children).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "platform/RecycledMemory.hpp"

namespace cl {

class GameObject;

// Rotation from angles in degrees about x, y and z, applied about z first, then x, then y (the
// convention of every rotation given in degrees in this game).
glm::quat EulerDegrees(const glm::vec3& degrees);

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // Relative to the parent (to the world when there is none). Plain fields: nothing is cached.
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    GameObject& gameObject() const { return *owner_; }

    Transform* parent() const { return parent_; }
    // Moves this object under newParent (nullptr: the scene root), appended as the last child.
    // With worldPositionStays the object keeps where it stands in the world; otherwise it keeps
    // its local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // The child at index (0 is the first), or nullptr when out of range.
    Transform* GetChild(int index) const;
    // The first direct child with this name, or nullptr.
    Transform* Find(std::string_view name) const;
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;

    glm::mat4 localToWorldMatrix() const;
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& worldPosition);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& worldRotation);
    // World scale, ignoring skew from rotated parents.
    glm::vec3 lossyScale() const;

    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    // Turns the object by angles in degrees about its own axes.
    void Rotate(const glm::vec3& eulerDegrees) {
        localRotation = localRotation * EulerDegrees(eulerDegrees);
    }

  private:
    friend class Scene;
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*, RecycledAllocator<Transform*>> children_;
};

}  // namespace cl
