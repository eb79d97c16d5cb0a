// SPDX-License-Identifier: MIT
#include "platform/ui/Button.hpp"

#include <algorithm>
#include <utility>

#include "platform/GameObject.hpp"
#include "platform/LookHash.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace cl {

Button::ListenerId Button::AddListener(std::function<void()> listener) {
    return Add(std::move(listener), false);
}

Button::ListenerId Button::AddPersistentListener(std::function<void()> listener) {
    return Add(std::move(listener), true);
}

Button::ListenerId Button::Add(std::function<void()> listener, bool persistent) {
    const ListenerId id = nextId_++;
    if (listener) listeners_.push_back({id, std::move(listener), persistent});
    return id;
}

bool Button::RemoveListener(ListenerId id) {
    return std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; }) > 0;
}

void Button::RemoveAllRuntimeListeners() {
    std::erase_if(listeners_, [](const Listener& l) { return !l.persistent; });
}

bool Button::Press() {
    if (!interactable || !isActiveAndEnabled()) return false;
    // A listener may change the list (the bonus screen swaps the next button's action) or make
    // the button non-interactable; this press runs the listeners it began with.
    const std::vector<Listener> calling = listeners_;
    for (const Listener& listener : calling)
        listener.call();
    return true;
}

bool Button::ReachesScreenPoint(glm::vec2 screenPoint) const {
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return false;
    if (rect->ContainsScreenPoint(screenPoint)) return true;
    const Canvas* canvas = CanvasOf(transform());
    const Transform& t = transform();
    const glm::vec2 scale = glm::abs(glm::vec2(t.lossyScale()));
    if (!canvas || scale.x < 1e-9f || scale.y < 1e-9f) return false;
    // The finger's size in the button's own units: reference units times the canvas's scale are
    // screen pixels, which the button's own scale (a pulse, a scaled parent) divides.
    const glm::vec2 finger = glm::vec2(kFingerSize * canvas->scaleFactor()) / scale;
    const Rect own = rect->rect();
    const glm::vec2 size = glm::max(own.size, finger);
    const Rect reach{own.center() - size * 0.5f, size};
    const glm::vec3 local = t.InverseTransformPoint(glm::vec3(screenPoint, t.position().z));
    return reach.Contains(glm::vec2(local));
}

glm::vec2 Button::reachCentre() const {
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    return rect ? rect->screenRect().center() : glm::vec2(transform().position());
}

void Button::OnPointerDown(const PointerEvent&) {
    pressed_ = true;
}

void Button::OnPointerUp(const PointerEvent& event) {
    pressed_ = false;
    // The usual button rule: only a release within the button's reach counts; sliding off
    // cancels.
    if (ReachesScreenPoint(event.position)) Press();
}

void Button::AddLook(LookHash& look) const {
    look.Add(interactable);
    look.Add(pressed_);
}

}  // namespace cl
