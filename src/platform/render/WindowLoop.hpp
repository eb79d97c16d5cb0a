// WindowLoop: the frame loop of the game in a window. Each frame it waits for its slot (the game's
// frame rate cap), takes SDL's events, steps the engine by the real time since the last frame
// (the engine caps long steps) and shows the frame. It ends when the window is closed or the
// process is asked to stop (SIGINT, SIGTERM); every store write is already durable by then.
#pragma once

#include "platform/render/FramePacer.hpp"

namespace cl {

class Engine;
class EventPump;
class Window;

class WindowLoop {
  public:
    // Used when the game sets no cap, so a driver that ignores vertical sync cannot make the
    // loop spin flat out.
    static constexpr int kFallbackFrameRate = 240;

    WindowLoop(Engine& engine, Window& window, EventPump& events, FrameClock& clock);

    // Runs frames until the window closes, a stop signal arrives or maxFrames have run (below 0:
    // no limit). SIGINT and SIGTERM are caught only while it runs. Returns the frames run.
    long Run(long maxFrames = -1);
    // One frame; false once the loop should end.
    bool RunFrame();
    // Ends the loop after the current frame (callable from a component, a test or a hook).
    void RequestStop() { stop_ = true; }

    // The frame rate cap the loop holds: the game's target frame rate when set, else the
    // fallback (under vertical sync the swap paces the loop below it anyway).
    static int CapFor(int targetFrameRate);

  private:
    Engine* engine_;
    Window* window_;
    EventPump* events_;
    FramePacer pacer_;
    bool stop_ = false;
};

}  // namespace cl
