// SPDX-License-Identifier: MIT
#include "platform/Component.hpp"

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"

namespace cl {

// Passes a component's requests on to its owner object and, through it, to the engine, and tells
// the scene when the component is switched on or off. Each service accessor goes through owner_,
// which is still null while a constructor runs, so they are for the hooks and later calls.
Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}
Engine& Component::engine() const {
    return owner_->engine();
}
TweenEngine& Component::tweens() const {
    return engine().tweens();
}
const FrameTime& Component::frameTime() const {
    return engine().time();
}
RandomSource& Component::random() const {
    return engine().random();
}
RandomSource& Component::looksRandom() const {
    return engine().looksRandom();
}
RoutineScheduler& Component::routines() const {
    return engine().routines();
}
PointerInput& Component::input() const {
    return engine().input();
}
Display& Component::display() const {
    return engine().display();
}
Haptics& Component::haptics() const {
    return engine().haptics();
}
AudioMixer& Component::audio() const {
    return engine().audio();
}
FrameDemand& Component::frames() const {
    return engine().frames();
}
Store& Component::store() const {
    return engine().store();
}
Analytics& Component::analytics() const {
    return engine().analytics();
}
Resources& Component::resources() const {
    return engine().resources();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Set before the scene is told, so isActiveAndEnabled already gives the new answer by then.
    enabled_ = value;
    // Before Awake or under an inactive object only the flag changes, and the scene is not told.
    if (!awoken_ || !owner_->activeInHierarchy()) return;
    if (value)
        scene().EnableComponent(*this);
    else
        scene().DisableComponent(*this);
}

void Component::StartRoutine(Routine routine) {
    engine().routines().Start(*owner_, std::move(routine));
}

}  // namespace cl
