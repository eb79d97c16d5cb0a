// SPDX-License-Identifier: MIT
#include "platform/PointerInput.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/BoxCollider.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/FadeGroup.hpp"
#include "platform/ui/RectTransform.hpp"

namespace cl {
namespace {

// The element's press target that takes presses now, or nullptr.
const PressTarget* TakingTarget(const GameObject& object) {
    for (const auto& c : object.components()) {
        const auto* target = dynamic_cast<const PressTarget*>(c.get());
        if (target && c->isActiveAndEnabled() && target->takesPress()) return target;
    }
    return nullptr;
}

// The screen element a press lands on, found in draw order.
struct PressSearch {
    glm::vec2 position{0.0f};
    GameObject* topmost = nullptr;  // the last element hit by its rectangle
    bool topmostReaches = false;    // and it is a button: under the pointer, it wins
    // The element centred nearest the point among those whose reach holds it, drawn over the
    // topmost.
    GameObject* nearest = nullptr;
    float nearestOffset = std::numeric_limits<float>::infinity();

    GameObject* Chosen() const { return topmostReaches || !nearest ? topmost : nearest; }
};

// Walks the subtree in draw order (a parent before its children, earlier siblings first), so the
// last element hit is the one drawn on top.
void FindTopmost(GameObject& object, PressSearch& search) {
    if (!object.activeSelf() || object.isMarkedForRemoval()) return;
    // A screen fading away takes no more presses: they fall through to what lies below.
    if (const auto* fade = object.GetComponent<FadeGroup>(); fade && !fade->interactable) return;
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        if (const PressTarget* target = TakingTarget(object)) {
            if (rect->ContainsScreenPoint(search.position)) {
                // What is drawn over the reaches found so far covers them.
                search.topmost = &object;
                search.topmostReaches = target->ReachesScreenPoint(search.position);
                search.nearest = nullptr;
                search.nearestOffset = std::numeric_limits<float>::infinity();
            } else if (target->ReachesScreenPoint(search.position)) {
                const float offset = glm::length(target->reachCentre() - search.position);
                if (offset < search.nearestOffset) {
                    search.nearest = &object;
                    search.nearestOffset = offset;
                }
            }
        }
    }
    const Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        FindTopmost(transform.GetChild(i)->gameObject(), search);
}

}  // namespace

void PointerInput::Press(glm::vec2 position) {
    queued_.push_back({Kind::Press, position, Key::Unknown});
}
void PointerInput::Move(glm::vec2 position) {
    queued_.push_back({Kind::Move, position, Key::Unknown});
}
void PointerInput::Release(glm::vec2 position) {
    queued_.push_back({Kind::Release, position, Key::Unknown});
}
void PointerInput::KeyDown(Key key) {
    queued_.push_back({Kind::Key, glm::vec2(0.0f), key});
}

void PointerInput::DispatchFrame(Scene& scene) {
    // Handlers may inject more events; those wait for the next frame.
    RecycledVector<Event> events;
    events.swap(queued_);
    bool pressedThisFrame = false;
    bool draggedThisFrame = false;
    for (const Event& event : events) {
        if (observer_) observer_(event);
        switch (event.kind) {
            case Kind::Key:
                ++inputCount_;
                DeliverKey(scene, event.key);
                break;
            case Kind::Move:
                position_ = event.position;
                break;
            case Kind::Press:
                // A second press without a release (a release lost with the window's focus): the
                // first target still hears its end before the new press begins.
                if (held_) EndHold(event.position);
                BeginHold(scene, event.position);
                pressedThisFrame = true;
                break;
            case Kind::Release:
                position_ = event.position;
                if (!held_) break;
                // The frame's drag comes before the release, so the target has followed the
                // pointer to where it is lifted.
                if (!pressedThisFrame && !draggedThisFrame) {
                    DeliverToTarget(&PointerHandler::OnPointerDrag);
                    draggedThisFrame = true;
                }
                EndHold(event.position);
                break;
        }
    }
    if (held_ && !pressedThisFrame && !draggedThisFrame)
        DeliverToTarget(&PointerHandler::OnPointerDrag);
}

void PointerInput::BeginHold(Scene& scene, glm::vec2 at) {
    ++inputCount_;
    ++pointerPresses_;
    held_ = true;
    position_ = pressPosition_ = at;
    target_ = Ref<GameObject>(FindPressTarget(scene, at));
    DeliverToTarget(&PointerHandler::OnPointerDown);
    // A handed-over press lands once more; a second hand-over in a row is refused, so the press
    // cannot go round in circles.
    if (GameObject* next = handedTo_.Get()) {
        handedTo_.Reset();
        target_ = Ref<GameObject>(next);
        DeliverToTarget(&PointerHandler::OnPointerDown);
        handedTo_.Reset();
    }
}

void PointerInput::HandOver(GameObject& next) {
    if (held_) handedTo_ = Ref<GameObject>(next);
}

void PointerInput::EndHold(glm::vec2 at) {
    position_ = at;
    DeliverToTarget(&PointerHandler::OnPointerUp);
    held_ = false;
    target_.Reset();
}

void PointerInput::DeliverToTarget(PointerHook hook) {
    // A target removed (or on its way out) while held hears nothing more.
    GameObject* target = target_.Get();
    if (!target || target->isMarkedForRemoval()) return;
    // Handlers may add components to their own object, so collect them first.
    RecycledVector<std::pair<Component*, PointerHandler*>> handlers;
    for (const auto& c : target->components())
        if (auto* handler = dynamic_cast<PointerHandler*>(c.get()))
            handlers.emplace_back(c.get(), handler);
    const PointerEvent event{position_, pressPosition_};
    for (auto [component, handler] : handlers)
        if (component->isActiveAndEnabled()) (handler->*hook)(event);
}

void PointerInput::DeliverKey(Scene& scene, Key key) {
    // Handlers may create objects; those hear keys from the next one on.
    RecycledVector<std::pair<Component*, KeyHandler*>> handlers;
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || object->isMarkedForRemoval()) continue;
        for (const auto& c : object->components())
            if (auto* handler = dynamic_cast<KeyHandler*>(c.get()))
                handlers.emplace_back(c.get(), handler);
    }
    keyConsumed_ = false;
    for (auto [component, handler] : handlers) {
        if (keyConsumed_) break;
        if (component->isActiveAndEnabled() && !component->gameObject().isMarkedForRemoval())
            handler->OnKeyDown(key);
    }
    keyConsumed_ = false;
}

GameObject* PointerInput::FindPressTarget(Scene& scene, glm::vec2 position) {
    if (GameObject* element = FindScreenTarget(scene, position)) return element;
    return FindWorldTarget(scene, position);
}

GameObject* PointerInput::FindScreenTarget(Scene& scene, glm::vec2 position) {
    // Canvases draw by sort order, and in creation order among equals: later ones lie on top.
    // (Each goes in after its equals; a stable sort would take a buffer from the heap.)
    RecycledVector<Canvas*> roots;
    for (Canvas* canvas : scene.Live<Canvas>())
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas())
            roots.insert(std::upper_bound(roots.begin(), roots.end(), canvas,
                                          [](const Canvas* a, const Canvas* b) {
                                              return a->sortOrder < b->sortOrder;
                                          }),
                         canvas);
    PressSearch search;
    search.position = position;
    for (Canvas* canvas : roots) {
        canvas->Refresh();
        FindTopmost(canvas->gameObject(), search);
    }
    return search.Chosen();
}

GameObject* PointerInput::FindWorldTarget(Scene& scene, glm::vec2 position) {
    const Camera* camera = Camera::main(scene);
    if (!camera) return nullptr;
    // The ray starts on the near plane: what lies before it is not seen, so not pressed.
    const Ray ray = camera->ScreenPointToRay(position);
    const float reach = camera->farClipPlane - camera->nearClipPlane;
    // Touch areas may overlap (a picker block's is twice its size, and reaches over its
    // neighbours'): the press belongs to the box whose centre lies nearest the pointer's ray, so
    // a press on a block's face lands on that block. Of two equally near, the nearer to the
    // camera wins, then the earlier made.
    GameObject* chosen = nullptr;
    float chosenOffset = std::numeric_limits<float>::infinity();
    float chosenDistance = std::numeric_limits<float>::infinity();
    for (const BoxCollider* collider : scene.Live<BoxCollider>()) {
        if (!collider->isActiveAndEnabled() || collider->gameObject().isMarkedForRemoval())
            continue;
        const std::optional<float> distance = collider->Raycast(ray, reach);
        if (!distance) continue;
        const BoxCollider::Bounds box = collider->bounds();
        const glm::vec3 centre = (box.min + box.max) * 0.5f;
        const float offset = glm::length(glm::cross(centre - ray.origin, ray.direction));
        constexpr float kSame = 1e-5f;
        const bool nearer = offset < chosenOffset - kSame ||
                            (offset <= chosenOffset + kSame && *distance < chosenDistance);
        if (nearer) {
            chosenOffset = offset;
            chosenDistance = *distance;
            chosen = &collider->gameObject();
        }
    }
    return chosen;
}

}  // namespace cl
