// SPDX-License-Identifier: MIT
// Pointer and key input. Mouse and touch (one finger) arrive as press, move and release in viewport
// pixels from the lower left, keys as key-downs; the frame's input phase delivers them in arrival
// order. Tests and the bot inject events here, exactly where the window's events enter.
//
// The target of a press: first the topmost screen element under the pointer that takes presses (an
// interactable button, or an element marked as blocking); pictures and labels let it through. A
// small button's reach (its area grown to a finger's size) counts too, over what lies below it;
// where reaches overlap, a button under the pointer wins, then the one centred nearest.
// Otherwise the world object whose box collider the main camera's ray meets first. The target then
// hears OnPointerDown, OnPointerDrag once per frame while held, and OnPointerUp wherever the
// pointer is lifted.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/RecycledMemory.hpp"
#include "platform/Ref.hpp"

namespace cl {

class GameObject;
class Scene;

// The keys the game and its tools listen to; the window layer maps its key codes onto these.
// clang-format off
enum class Key {
    Unknown,
    Escape, Enter, Space, Backspace, Tab, Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
};
// clang-format on

// What a pointer handler is told. Valid during the call only.
struct PointerEvent {
    glm::vec2 position{0.0f};       // viewport pixels from the lower left, now
    glm::vec2 pressPosition{0.0f};  // where the press that made this target began
};

// Implemented by components that want the pointer when their object is the press target (a world
// object, a button). Every active and enabled handler on the target object hears each event.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    // The press landed on this object.
    virtual void OnPointerDown(const PointerEvent&) {}
    // Once per frame while the press that landed here is held, from the frame after the press,
    // whether or not the pointer moved; in the frame of the release it comes just before
    // OnPointerUp, at the release point.
    virtual void OnPointerDrag(const PointerEvent&) {}
    // The press that landed here was lifted, wherever the pointer is now.
    virtual void OnPointerUp(const PointerEvent&) {}
};

// Implemented by components that want key presses (the settings shortcuts). Every active and
// enabled one hears each key, in creation order of the objects.
class KeyHandler {
  public:
    virtual ~KeyHandler() = default;
    virtual void OnKeyDown(Key key) = 0;
};

// Implemented by screen elements that can stop a press before it reaches the world: a button
// while interactable, a panel marked as blocking. Answered only for active, enabled components.
class PressTarget {
  public:
    virtual ~PressTarget() = default;
    virtual bool takesPress() const = 0;
    // Whether a press at a screen point just off the element's rectangle still lands on it (a
    // small button a finger must hit); its rectangle alone by default.
    virtual bool ReachesScreenPoint(glm::vec2) const { return false; }
    // Where that reach is centred, in screen pixels, to choose between overlapping reaches.
    virtual glm::vec2 reachCentre() const { return glm::vec2(0.0f); }
};

// One input as it reached the frame's input phase: what a replay keeps and hands back.
struct InputEvent {
    enum class Kind { Press, Move, Release, Key };
    Kind kind = Kind::Press;
    glm::vec2 position{0.0f};  // pointer events: viewport pixels from the lower left
    Key key = Key::Unknown;    // Kind::Key
};

class PointerInput {
  public:
    // Injection seam, used by the window's event source, the bot and tests. Positions are viewport
    // pixels from the lower left. Events wait for the next frame's input phase.
    void Press(glm::vec2 position);
    void Move(glm::vec2 position);
    void Release(glm::vec2 position);
    void KeyDown(Key key);
    // Any of the four, as a replay hands it back.
    void Inject(const InputEvent& event) { queued_.push_back(event); }
    // Drops the events waiting for the next input phase (a replay's window, whose own pointer
    // must not reach the game).
    void DiscardPending() { queued_.clear(); }
    // Hears every event as the input phase takes it, before it is delivered (a replay recorder).
    void SetObserver(std::function<void(const InputEvent&)> observer) {
        observer_ = std::move(observer);
    }

    // The frame's input phase: delivers what arrived since the last frame, in order (a press and a
    // release queued for one frame both arrive), with the frame's drag for a held press. A press
    // while one is held (its release was lost) first ends the held one.
    void DispatchFrame(Scene& scene);

    // Called by the target of a press from its OnPointerDown: the press goes on to `next` as if
    // it had landed there, which hears OnPointerDown now and the rest of the press after. A start
    // screen that a press takes away uses it, so the same press picks up what lies below.
    void HandOver(GameObject& next);

    // Presses and keys delivered so far: a change means the player did something.
    long inputCount() const { return inputCount_; }
    // Pointer presses alone.
    long pointerPressCount() const { return pointerPresses_; }
    // Called by a key handler while it hears a key: handlers after it do not hear this one.
    void ConsumeKey() { keyConsumed_ = true; }

    // A press is held (as of the events delivered so far).
    bool isHeld() const { return held_; }
    // Events wait for the next input phase.
    bool hasPending() const { return !queued_.empty(); }
    // The pointer's last delivered position, viewport pixels from the lower left.
    glm::vec2 position() const { return position_; }
    // The object the held press landed on; nullptr when nothing is held, the press hit nothing, or
    // the target has been removed. Valid within the current call.
    GameObject* pressedTarget() const { return held_ ? target_.Get() : nullptr; }

    // The press target rule on its own: what a press at position would land on now, or nullptr.
    static GameObject* FindPressTarget(Scene& scene, glm::vec2 position);
    // Its two halves: the topmost screen element that takes presses, and the world object whose
    // collider the main camera's ray passes through, the one whose centre lies nearest the ray
    // where several overlap.
    static GameObject* FindScreenTarget(Scene& scene, glm::vec2 position);
    static GameObject* FindWorldTarget(Scene& scene, glm::vec2 position);

  private:
    using Kind = InputEvent::Kind;
    using Event = InputEvent;
    using PointerHook = void (PointerHandler::*)(const PointerEvent&);

    void BeginHold(Scene& scene, glm::vec2 at);
    void EndHold(glm::vec2 at);
    void DeliverToTarget(PointerHook hook);
    void DeliverKey(Scene& scene, Key key);

    RecycledVector<Event> queued_;
    bool held_ = false;
    glm::vec2 position_{0.0f};
    glm::vec2 pressPosition_{0.0f};
    Ref<GameObject> target_;
    Ref<GameObject> handedTo_;
    long inputCount_ = 0;
    long pointerPresses_ = 0;
    bool keyConsumed_ = false;  // set by HandOver during a press's delivery
    std::function<void(const InputEvent&)> observer_;
};

}  // namespace cl
