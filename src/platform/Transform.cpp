// SPDX-License-Identifier: MIT
#include "platform/Transform.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"

namespace cl {

// Maintains parent and child links and converts between local and world space. World values are
// worked out on each call by walking up the parents, so a changed local field shows at once in all
// descendants. The setters go the other way, undoing the parent's transform to get the local value
// to store. In the quaternion product here, the rightmost factor acts first.
glm::quat EulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // World values and the active state are taken before relinking, because they depend on the old
    // parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();

    DetachFromParent();
    parent_ = newParent;
    owner_->scene().NoteLayoutChange();
    owner_->scene().NoteHierarchyChange();
    if (parent_) parent_->children_.push_back(this);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Dividing by the magnitude and then applying the sign keeps mirrored parents right: world
        // 6 under parent -2 gives 6 / 2 * -1 = -3. The floor avoids dividing by zero; on a zero
        // parent axis the sign is 0, so the local scale becomes 0.
        localScale = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-12f)) *
                     glm::sign(parentScale);
    }
    owner_->OnHierarchyActiveMaybeChanged(wasActive);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // The remaining siblings keep their order, and those after this one move down an index.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    owner_->scene().NoteHierarchyChange();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : children_)
        if (child->gameObject().name == name) return child;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    // A root object reports 0, the same as a first child.
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this object, so it counts as its own child.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Applied right to left: with scale 2, no rotation and position x = 5, local x = 1 lands at 2
    // * 1 + 5 = 7.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) *
                      glm::mat4_cast(localRotation) * glm::scale(glm::mat4(1.0f), localScale);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
    localPosition = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& worldRotation) {
    // World rotation is parent * local, so the parent's inverse must multiply from the left.
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation;
}

glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(worldPoint, 1.0f));
}

}  // namespace cl
