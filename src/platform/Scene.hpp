// SPDX-License-Identifier: MIT
// Scene: owns every object of one loaded scene, builds objects (directly or from prefabs), finds
// them by tag and by component type, and removes them at the end of the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/LiveList.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Engine;
class LookHash;
class Scene;

// A template of scene objects: a builder that creates a configured object (with any children)
// and returns its root. Making a copy of a template is calling Scene::Instantiate with it.
using Prefab = std::function<GameObject&(Scene&)>;

class Scene {
  public:
    Scene(Engine& engine, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Removes every object, running OnDisable and OnDestroy as a removal would.
    ~Scene();

    Engine& engine() const { return *engine_; }
    int buildIndex() const { return buildIndex_; }

    // A new empty object under parent (nullptr: the scene root), active.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A copy of the template under parent, keeping the template's local position, rotation and
    // scale. Its components wake when the builder has returned, in creation order.
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // Runs build with every Awake deferred until it returns; a scene load builds this way, so a
    // lookup in Awake finds objects made later in the same build.
    template <class Build>
    void Construct(Build&& build) {
        ++constructionDepth_;
        try {
            build();
        } catch (...) {
            --constructionDepth_;
            throw;
        }
        EndConstruction();
    }

    // Marks the object and its children for removal at the end of this frame (delaySeconds 0) or
    // of the frame in which the delay ends. Until then they exist and refs to them are live.
    // Removing twice is harmless.
    void Destroy(GameObject& object, float delaySeconds = 0.0f);

    // Lookups. Objects marked for removal are still found until they are gone.
    GameObject* FindWithTag(std::string_view tag) const;  // the first active one, or nullptr
    RecycledVector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;  // active ones
    GameObject* Find(std::string_view name) const;  // the first active object with this name
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : objects_)
            if (includeInactive || object->activeInHierarchy())
                if (T* t = object->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : objects_)
            if (includeInactive || object->activeInHierarchy())
                for (T* t : object->GetComponents<T>())
                    found.push_back(t);
        return found;
    }
    // The switched-on components (awake, enabled, object active) of a kind that keeps a list
    // here, in the order FindObjectsOfType finds them. A kind fills its own list: SwitchedOn from
    // its OnEnable, SwitchedOff from its OnDisable (cameras, canvases and box colliders do, as the
    // main camera and the press targets are asked for on every press and drag and by every goal
    // particle). The scene knows none of these kinds.
    template <class T>
    LiveList<T> Live() const {
        return LiveList<T>(LiveComponents(LiveKind<T>()));
    }
    template <class T>
    void SwitchedOn(T& component) {
        AddLive(LiveKind<T>(), component);
    }
    template <class T>
    void SwitchedOff(T& component) {
        RemoveLive(LiveKind<T>(), component);
    }
    // Every object, in creation order (children included).
    const RecycledVector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Frame phases, run by Engine::Step in this order.
    void RunPendingStarts();
    void RunUpdates();
    void FlushRemovals(double now);

    // For drawing on change. Counts every object or component made, removed, switched on or off,
    // and every Start run: a frame that moved it is followed by another.
    std::uint64_t structureVersion() const { return structureVersion_; }
    // Counts only objects and components made or removed (not switched on or off, not started):
    // what a list of pointers into the scene must be rebuilt after.
    std::uint64_t membershipVersion() const { return membershipVersion_; }
    // Counts the changes that can move screen rectangles (an element's anchors, pivot or size, a
    // new element or canvas, any change of parent, a new screen size), so canvases lay out only
    // after one.
    std::uint64_t layoutVersion() const { return layoutVersion_; }
    void NoteLayoutChange() { ++layoutVersion_; }
    // Counts every change that can flip an object's activeInHierarchy (an active flag, a parent),
    // so each object recomputes it only after one.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void NoteHierarchyChange() { ++hierarchyVersion_; }
    // Tells this scene from every other made in this process (one made where an old one stood
    // included), for what is remembered of a scene between frames.
    std::uint64_t serial() const { return serial_; }
    // Game time of the earliest delayed removal still waiting; infinity when none waits.
    double nextDelayedRemoval() const;
    // Adds what the renderer reads of every object (active flag, parent, transform, and each
    // component's own look) to the fingerprint.
    void AddLook(LookHash& look) const;

  private:
    friend class GameObject;
    friend class Component;

    // The end of a Construct: wakes what the outermost build made.
    void EndConstruction();
    void RegisterComponent(Component& component);
    void WakeComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void ActivateSubtree(GameObject& root);
    void DeactivateSubtree(GameObject& root);
    void MarkSubtree(GameObject& root);
    void RemoveSubtree(GameObject& root);
    static bool FoundBefore(const Component* a, const Component* b);
    // The live lists: one number per kind that keeps one, given out on first use.
    template <class T>
    static int LiveKind() {
        static const int kind = NewLiveKind();
        return kind;
    }
    static int NewLiveKind();
    const RecycledVector<Component*>& LiveComponents(int kind) const;
    void AddLive(int kind, Component& component);
    void RemoveLive(int kind, Component& component);

    Engine* engine_;
    int buildIndex_;
    std::uint64_t serial_;
    // (Recycled, like the objects: a reloaded scene grows its lists again.)
    RecycledVector<std::unique_ptr<GameObject>> objects_;
    // The components that have started, in creation order, for Update. A component joins at its
    // Start, so the many that sit unstarted in hidden screens cost the update pass nothing.
    RecycledVector<Component*> updating_;
    RecycledVector<Component*> merging_;  // for the merge of a batch of starts into updating_
    RecycledVector<Component*> pendingStarts_;
    RecycledVector<Component*> startsRunning_;  // the batch being started (kept for its buffer)
    RecycledVector<Component*> awaitingConstruction_;
    RecycledVector<Component*> waking_;  // the last build's, kept for its buffer
    int constructionDepth_ = 0;
    std::uint64_t nextCreationOrder_ = 0;
    std::uint64_t structureVersion_ = 0;
    std::uint64_t membershipVersion_ = 0;
    std::uint64_t layoutVersion_ = 0;
    std::uint64_t hierarchyVersion_ = 1;  // objects start with stamp 0: nothing cached
    RecycledVector<Ref<GameObject>> removalQueue_;
    struct DelayedRemoval {
        Ref<GameObject> object;
        double removeAt;
    };
    RecycledVector<DelayedRemoval> delayedRemovals_;
    std::vector<RecycledVector<Component*>> live_;  // by LiveKind
};

}  // namespace cl
