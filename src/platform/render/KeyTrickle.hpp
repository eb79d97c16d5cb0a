// SPDX-License-Identifier: MIT
// KeyTrickle: lets key events through to Dear ImGui at a pace it can see. This ImGui reads which
// keys are down, and Ctrl and Shift, once a frame, so a key pressed and released between two
// frames (a quick tap, or keys sent by a tool) would never be seen down, and a Ctrl let go in the
// frame its Z went down in would make the Z a plain one. So after a key other than a modifier
// goes down, and at a second change of any key, the rest of the frame's key events and typed
// text wait for the next frame, in their order.
#pragma once

#include <SDL.h>

#include <vector>

namespace cl {

class KeyTrickle {
  public:
    // At a frame's start: the events kept back last frame, oldest first, to be offered to Admit
    // again before any new event.
    std::vector<SDL_Event> StartFrame();
    // True when the event is for this frame; false when it was kept for the next one.
    bool Admit(const SDL_Event& event);

  private:
    std::vector<SDL_Scancode> changed_;  // keys that went down or up this frame
    bool keyWentDown_ = false;           // a key other than a modifier, this frame
    std::vector<SDL_Event> kept_;
};

}  // namespace cl
