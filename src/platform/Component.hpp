// SPDX-License-Identifier: MIT
// Component: a piece of behaviour or state attached to a scene object. The engine calls its hooks
// at fixed moments of an object's life and of each frame; each hook below says when.
#pragma once

#include <cstdint>

#include "platform/RecycledMemory.hpp"

namespace cl {

class Analytics;
class AudioMixer;
class Display;
class Engine;
class FrameDemand;
class GameObject;
class Haptics;
class LookHash;
class PointerInput;
class RandomSource;
class Resources;
class Routine;
class RoutineScheduler;
class Scene;
class Store;
class Transform;
class TweenEngine;
struct FrameTime;

// Components come and go with the blocks and effects of play: their memory is recycled.
class Component : public RecycledObject {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    // The engine's services, each as engine() has it, so a component needs only the header of
    // the service it uses and not Engine.hpp (which would rebuild it whenever the engine changes).
    TweenEngine& tweens() const;
    const FrameTime& frameTime() const;
    RandomSource& random() const;       // the game's draws
    RandomSource& looksRandom() const;  // draws for looks only
    RoutineScheduler& routines() const;
    PointerInput& input() const;
    Display& display() const;
    Haptics& haptics() const;
    AudioMixer& audio() const;
    FrameDemand& frames() const;
    Store& store() const;
    Analytics& analytics() const;
    Resources& resources() const;

    // A disabled component gets no Start or Update, and OnDisable when it is switched off.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // True while the component's hooks run: enabled, awake and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a timed routine owned by this component's object: it runs at once up to its first
    // wait and ends, without its remaining steps, when the object is deactivated or removed.
    void StartRoutine(Routine routine);

    // Adds what the renderer reads of this component to the scene's look fingerprint, so a frame
    // whose picture would not change is not drawn. Components that are drawn (or that place what
    // is drawn) override it; the rest add nothing.
    virtual void AddLook(LookHash&) const {}

  protected:
    // Once, when the object first exists and is active: after the whole scene build or the whole
    // Instantiate call that made it (so lookups find the objects made alongside), or at the first
    // activation of an object that was made inactive.
    virtual void Awake() {}
    // Each time the component becomes active and enabled (right after Awake the first time).
    virtual void OnEnable() {}
    // Once, before the first Update, in the first frame phase after the component came to life.
    virtual void Start() {}
    // Every frame while active and enabled, after pointer input, in creation order. A component
    // that does not override it is called once and then left out.
    virtual void Update() { noUpdate_ = true; }
    // Each time the component stops being active and enabled, and before OnDestroy.
    virtual void OnDisable() {}
    // Once, when the object is removed at the end of a frame (or with its scene).
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner_ = nullptr;
    std::uint64_t creationOrder_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not run since
    bool started_ = false;
    bool awaitingConstruction_ = false;  // made inside a build that has not finished yet
    bool noUpdate_ = false;              // its Update is the empty default
};

}  // namespace cl
