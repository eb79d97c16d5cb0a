#include "platform/Component.hpp"

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"

namespace cl {

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}
Engine& Component::engine() const {
    return owner_->engine();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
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
