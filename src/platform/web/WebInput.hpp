// SPDX-License-Identifier: MIT
// WebInput: the page's touch, mouse and key events into the engine's injection seam, the same
// path the desktop's SDL events and the bot take. One finger or the left mouse button drives the
// pointer (the other device waits until the hold ends); touches on the canvas never scroll, zoom
// or select. Positions are the page's CSS pixels, converted through the canvas's letterbox and
// pixel ratio. Every press or key also counts as the page's user gesture, which the browser
// requires before sound may start.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "platform/PointerInput.hpp"

namespace cl {

class Engine;
class WebCanvas;

// The game's key for a KeyboardEvent.key ("m", "Escape", "ArrowLeft"); Key::Unknown otherwise.
Key KeyForWebKey(const std::string& key);

class WebInput {
  public:
    using GestureHook = std::function<void()>;

    // Listens on the canvas (selector) and the window until destroyed. Page coordinates are
    // taken from the canvas's corner, wherever the page's safe area puts it.
    WebInput(Engine& engine, const WebCanvas& canvas, const std::string& selector);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Called at each user gesture (a lifted finger, a mouse button, a key).
    void SetGestureHook(GestureHook hook) { onGesture_ = std::move(hook); }
    // Called whenever an event reaches the engine, so a sleeping loop wakes.
    void SetActivityHook(std::function<void()> hook) { onActivity_ = std::move(hook); }
    // Whether any event arrived since the last call; active() asks without taking it.
    bool TakeActivity();
    bool active() const { return activity_; }

    // The handlers, public for the C callbacks; each returns whether the event was used.
    bool TouchStart(long id, glm::vec2 page);
    bool TouchMove(long id, glm::vec2 page);
    bool TouchEnd(long id, glm::vec2 page);
    // The system took the touch over (a call, a gesture of its own): the hold is called off.
    bool TouchCancel(long id);
    bool MouseDown(int button, glm::vec2 page);
    bool MouseMove(glm::vec2 page);
    bool MouseUp(int button, glm::vec2 page);
    bool KeyDown(const std::string& key, bool repeat, bool withModifier);
    // The page lost focus, or was hidden: a hold whose release will never arrive is called off,
    // as Escape does on the desktop (a carried block goes home; no move is made).
    void CallOff();
    void Gesture();

  private:
    glm::vec2 ToScreen(glm::vec2 page) const;
    void Active();

    Engine* engine_;
    const WebCanvas* canvas_;
    std::string selector_;
    GestureHook onGesture_;
    std::function<void()> onActivity_;
    bool mouseHeld_ = false;
    std::optional<long> finger_;
    glm::vec2 last_{0.0f};
    bool activity_ = false;
};

}  // namespace cl
