// SPDX-License-Identifier: MIT
// EventPump: SDL's events into the game. Mouse (left button) and one finger become the engine's
// press, move and release in viewport pixels from the lower left (window points converted through
// the letterbox and high-DPI scale); keys become key-downs; a resized window updates the viewport
// and the game's screen size (and, like an expose, redraws the next frame); closing the window
// asks the loop to end.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "platform/PointerInput.hpp"
#include "platform/render/WindowLoop.hpp"

union SDL_Event;

namespace cl {

class ControllerRumble;
class Engine;
class Window;

// The game's key for an SDL key code; Key::Unknown for keys the game has no name for.
Key KeyForSdl(std::int32_t keycode);

class EventPump : public EventWait {
  public:
    // rumble, if given, hears controller arrivals and departures.
    EventPump(Engine& engine, Window& window, ControllerRumble* rumble = nullptr);

    // Handles every event SDL has queued. Call once per frame, before the engine's step.
    void Pump();
    // One event (Pump's work, and a seam for tests).
    void Handle(const SDL_Event& event);
    // Sleeps in SDL's event wait until an event is queued (true) or the time is up (false).
    bool WaitForEvent(double seconds) override;

    // The window was closed (or SDL was told to quit).
    bool quitRequested() const { return quit_; }

  private:
    void PointerDown(glm::vec2 screen);
    void PointerMove(glm::vec2 screen);
    void PointerUp(glm::vec2 screen);

    Engine* engine_;
    Window* window_;
    ControllerRumble* rumble_;
    bool quit_ = false;
    // Who holds the pointer: the mouse, a finger (by id), or nobody. The other device is ignored
    // until the hold ends, so one hand never drives two drags.
    bool mouseHeld_ = false;
    std::optional<std::int64_t> finger_;
    glm::vec2 last_{0.0f};
};

}  // namespace cl
