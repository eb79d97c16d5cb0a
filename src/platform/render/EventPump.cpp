// SPDX-License-Identifier: MIT
#include "platform/render/EventPump.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.hpp"
#include "platform/render/ControllerRumble.hpp"
#include "platform/render/Window.hpp"
#include "platform/render/WindowDisplay.hpp"

namespace cl {

// Drains SDL's event queue and passes each event on to the engine, the window or the rumble
// output. Handle does the sorting: mouse and finger positions go through the window's layout to
// become a press, moves and a release, and key codes go through KeyForSdl. The mouse and the
// finger share one hold, taken at the press and given up at the release or when the window loses
// focus, and last_ remembers where the pointer was. WaitForEvent only sleeps, so Pump still has to
// run afterwards.
Key KeyForSdl(std::int32_t keycode) {
    // Works by offset: SDLK_c is 2 past SDLK_a and gives Key::A + 2, so Key must keep its letters
    // consecutive and in order, and its digits likewise.
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (keycode - SDLK_0));
    switch (keycode) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::Unknown;
    }
}

EventPump::EventPump(Engine& engine, Window& window, ControllerRumble* rumble)
    : engine_(&engine), window_(&window), rumble_(rumble) {}

void EventPump::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
}

bool EventPump::WaitForEvent(double seconds) {
    // Rounds up so that a wait does not end early: 0.0104 s becomes 11 ms. Zero and negative times
    // end up as 1 ms.
    const double ms = std::ceil(std::max(seconds, 0.0) * 1000.0);
    // The limit is checked while the value is still a double, because converting one too large for
    // an int is undefined.
    const int timeout = ms >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                              : std::max(1, static_cast<int>(ms));
    // With a null event SDL leaves the event in the queue, so the next Pump finds it.
    return SDL_WaitEventTimeout(nullptr, timeout) == 1;
}

void EventPump::PointerDown(glm::vec2 screen) {
    // Kept so that a lost focus, which brings no position of its own, can release the pointer
    // here.
    last_ = screen;
    engine_->input().Press(screen);
}

void EventPump::PointerMove(glm::vec2 screen) {
    last_ = screen;
    engine_->input().Move(screen);
}

void EventPump::PointerUp(glm::vec2 screen) {
    last_ = screen;
    engine_->input().Release(screen);
}

void EventPump::Handle(const SDL_Event& event) {
    const ViewportLayout& layout = window_->layout();
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != window_->id()) break;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    // The layout is refreshed first, so that SyncScreenSize is given a window that
                    // already has its new measures.
                    window_->RefreshLayout();
                    SyncScreenSize(engine_->display(), *window_);
                    engine_->frames().Invalidate();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    // The window shows the next frame whole.
                    window_->keeping().Forget();
                    engine_->frames().Invalidate();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A hold whose release will never arrive would drag forever: end it where it
                    // is.
                    if (mouseHeld_ || finger_) PointerUp(last_);
                    // With both holds cleared, a late button or finger release is ignored and the
                    // engine does not get a second one.
                    mouseHeld_ = false;
                    finger_.reset();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. The finger cases
            // handle those, so taking them here too would count one touch twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                mouseHeld_ || finger_)
                break;
            {
                const glm::vec2 at = layout.WindowPointToScreen(
                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
                if (!layout.ContainsScreenPoint(at)) break;  // the bars beside the game
                mouseHeld_ = true;
                PointerDown(at);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
            // Only a press is checked against the screen's bounds; a drag may leave them and still
            // be followed and released.
            PointerMove(layout.WindowPointToScreen(
                {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseHeld_)
                break;
            mouseHeld_ = false;
            PointerUp(layout.WindowPointToScreen(
                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
            break;
        case SDL_FINGERDOWN:
            if (finger_ || mouseHeld_) break;  // one finger drives the pointer; others rest
            {
                // SDL gives finger positions as fractions of the window, not in window points like
                // the mouse, hence the other conversion.
                const glm::vec2 at =
                    layout.NormalizedPointToScreen({event.tfinger.x, event.tfinger.y});
                if (!layout.ContainsScreenPoint(at)) break;
                finger_ = event.tfinger.fingerId;
                PointerDown(at);
            }
            break;
        case SDL_FINGERMOTION:
            // An empty finger_ equals no id, so this turns away both other fingers and a finger
            // whose press was never accepted.
            if (finger_ != event.tfinger.fingerId) break;
            PointerMove(layout.NormalizedPointToScreen({event.tfinger.x, event.tfinger.y}));
            break;
        case SDL_FINGERUP:
            if (finger_ != event.tfinger.fingerId) break;
            finger_.reset();
            PointerUp(layout.NormalizedPointToScreen({event.tfinger.x, event.tfinger.y}));
            break;
        case SDL_KEYDOWN:
            // A key held down repeats its event; the game hears only the first.
            if (event.key.repeat) break;
            if (const Key key = KeyForSdl(event.key.keysym.sym); key != Key::Unknown)
                engine_->input().KeyDown(key);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            if (rumble_) rumble_->Handle(event);
            break;
        default:
            break;
    }
}

}  // namespace cl
