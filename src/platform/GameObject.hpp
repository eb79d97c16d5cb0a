// SPDX-License-Identifier: MIT
// GameObject: one object of a scene, with a name, a tag, an active flag, a Transform and its
// components. The scene owns it; everyone else holds it by Ref.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.hpp"
#include "platform/ObjectRegistry.hpp"
#include "platform/RecycledMemory.hpp"
#include "platform/Transform.hpp"

namespace cl {

class Scene;
class Engine;

class GameObject : public RecycledObject {
  public:
    using ComponentList =
        std::vector<std::unique_ptr<Component>, RecycledAllocator<std::unique_ptr<Component>>>;

    GameObject(Scene& scene, std::string objectName);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag = "Untagged";

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    ObjectHandle handle() const { return handle_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const;
    // Shows or hides the object and its children: OnEnable/OnDisable follow, and routines owned by
    // objects that become inactive end at once.
    void SetActive(bool value);
    // True from Destroy until the end of the frame, when the object is removed.
    bool isMarkedForRemoval() const { return markedForRemoval_; }

    // Adds a component; it wakes at once, or at the end of the build that is making this object.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }
    // The first component of type T on this object, or nullptr. Answers are remembered (the
    // last few types asked for) until a component is added, so a lookup every frame costs no
    // dynamic_cast.
    template <class T>
    T* GetComponent() const {
        using Plain = std::remove_cv_t<T>;
        const void* key = &LookupKey<Plain>::key;
        for (const CachedLookup& cached : lookups_)
            if (cached.key == key) return static_cast<Plain*>(cached.found);
        Plain* found = nullptr;
        for (const auto& c : components_)
            if ((found = dynamic_cast<Plain*>(c.get()))) break;
        lookups_[nextLookup_] = {key, found};
        nextLookup_ = (nextLookup_ + 1) % kCachedLookups;
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // Depth-first from this object, children in order. Inactive objects are skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (int i = 0; i < transform_.childCount(); ++i)
            if (T* t =
                    transform_.GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    const ComponentList& components() const { return components_; }

  private:
    friend class Scene;
    friend class Transform;

    // One address per component type, the key of the lookup cache.
    template <class T>
    struct LookupKey {
        static constexpr char key = 0;
    };
    struct CachedLookup {
        const void* key = nullptr;
        void* found = nullptr;
    };
    static constexpr int kCachedLookups = 4;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>())
            found.push_back(t);
        for (int i = 0; i < transform_.childCount(); ++i)
            transform_.GetChild(i)->gameObject().CollectInChildren(found, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    // Called whenever this object's own flag or parent changed: runs the hooks of every object of
    // the subtree whose active-in-hierarchy state flipped.
    void OnHierarchyActiveMaybeChanged(bool wasActiveInHierarchy);

    Scene* scene_;
    ObjectHandle handle_;
    Transform transform_;
    ComponentList components_;
    mutable CachedLookup lookups_[kCachedLookups];
    mutable int nextLookup_ = 0;
    bool activeSelf_ = true;
    // activeInHierarchy as of the scene's hierarchyVersion activeStamp_.
    mutable bool activeCached_ = false;
    mutable std::uint64_t activeStamp_ = 0;
    bool markedForRemoval_ = false;
    bool removed_ = false;
    std::uint64_t creationOrder_ = 0;
};

}  // namespace cl
