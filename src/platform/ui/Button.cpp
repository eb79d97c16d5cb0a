// SPDX-License-Identifier: MIT
#include "platform/ui/Button.hpp"

#include <algorithm>
#include <utility>

#include "platform/GameObject.hpp"
#include "platform/LookHash.hpp"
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

void Button::OnPointerDown(const PointerEvent&) {
    pressed_ = true;
}

void Button::OnPointerUp(const PointerEvent& event) {
    pressed_ = false;
    // The usual button rule: only a release over the button counts; sliding off cancels.
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (rect && rect->ContainsScreenPoint(event.position)) Press();
}

void Button::AddLook(LookHash& look) const {
    look.Add(interactable);
    look.Add(pressed_);
}

}  // namespace cl
