// SPDX-License-Identifier: MIT
#include "platform/GameObject.hpp"

#include "platform/Scene.hpp"

namespace cl {

// Ties an object to its registry handle, held from construction to destruction, and to its
// components and active state. An object is active when its own flag and all its ancestors' flags
// are set; the answer is cached until the scene's hierarchy version changes, and the scene acts on
// the subtree only when that answer flips.
ObjectHandle HandleOf(const GameObject& object) {
    return object.handle();
}
ObjectHandle HandleOf(const Component& component) {
    return component.gameObject().handle();
}

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)),
      scene_(&scene),
      handle_(ObjectRegistry::Current().Allocate()),
      transform_(*this) {}

GameObject::~GameObject() {
    ObjectRegistry::Current().Release(handle_);
}

Engine& GameObject::engine() const {
    return scene_->engine();
}

bool GameObject::activeInHierarchy() const {
    // Asked for every component every frame; the answer only changes with a flag or a parent.
    const std::uint64_t version = scene_->hierarchyVersion();
    if (activeStamp_ != version) {
        const Transform* parent = transform_.parent();
        activeCached_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy());
        activeStamp_ = version;
    }
    return activeCached_;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Must be read before the flag changes. The version must then move before the state is read
    // again, or the cached answer would hide the change.
    const bool was = activeInHierarchy();
    activeSelf_ = value;
    scene_->NoteHierarchyChange();
    OnHierarchyActiveMaybeChanged(was);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActiveInHierarchy) {
    const bool now = activeInHierarchy();
    // Under an inactive parent the flag changes but the effective state doesn't, so nothing is
    // passed on.
    if (now == wasActiveInHierarchy || removed_) return;
    if (now)
        scene_->ActivateSubtree(*this);
    else
        scene_->DeactivateSubtree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Owner and list entry are in place before the scene learns of the component.
    c.owner_ = this;
    components_.push_back(std::move(component));
    for (CachedLookup& cached : lookups_)
        cached = {};  // a remembered "none" may be wrong now
    scene_->RegisterComponent(c);
}

}  // namespace cl
