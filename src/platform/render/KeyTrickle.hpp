// KeyTrickle: lets each key change at most once a frame through to Dear ImGui. This ImGui reads
// which keys are down once a frame, so a key pressed and released between two frames (a quick
// tap, or keys sent by a tool) would never be seen down and its shortcut would be lost. Such a
// release waits for the next frame, and every key event and typed text after it with it, so
// their order holds.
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
    std::vector<SDL_Event> kept_;
};

}  // namespace cl
