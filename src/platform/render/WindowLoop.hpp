// SPDX-License-Identifier: MIT
// WindowLoop: the frame loop of the game in a window. It draws only when something changed: each
// frame it takes SDL's events, steps the engine by the real time since the last frame and shows
// the frame if the engine drew one. While the engine says nothing is due (FrameDemand), it sleeps
// in SDL's event wait until input arrives or the next scheduled wake; otherwise it holds the
// game's frame rate cap. It ends when the window is closed or the process is asked to stop
// (SIGINT, SIGTERM); every store write is already durable by then.
#pragma once

#include <functional>

#include "platform/render/FramePacer.hpp"

namespace cl {

class Engine;
class EventPump;
class Window;

// What the loop sleeps in while nothing is due: SDL's event wait (EventPump), or a fake in tests.
class EventWait {
  public:
    virtual ~EventWait() = default;
    // Blocks until an event is queued (true) or about this many seconds have passed (false).
    virtual bool WaitForEvent(double seconds) = 0;
};

class WindowLoop {
  public:
    // Used when the game sets no cap, so a driver that ignores vertical sync cannot make the
    // loop spin flat out.
    static constexpr int kFallbackFrameRate = 240;
    // The longest single sleep: a stop signal is noticed at least this often.
    static constexpr double kLongestSleep = 0.25;

    // Turns the engine's drawing on change on. wait: where idle time is slept (nullptr: events).
    WindowLoop(Engine& engine, Window& window, EventPump& events, FrameClock& clock,
               EventWait* wait = nullptr);

    // Runs frames until the window closes, a stop signal arrives or maxFrames have run (below 0:
    // no limit). SIGINT and SIGTERM are caught only while it runs. Returns the frames run.
    long Run(long maxFrames = -1);
    // One frame, after sleeping while nothing is due; false once the loop should end.
    bool RunFrame();
    // Ends the loop after the current frame (callable from a component, a test or a hook).
    void RequestStop() { stop_ = true; }
    // Runs once, right after the first frame is on screen: work that need not delay it (opening
    // the sound device).
    void AfterFirstPresent(std::function<void()> hook) { afterFirstPresent_ = std::move(hook); }
    // Runs before every frame's step, after its events (a bot handing in its input).
    void BeforeEachFrame(std::function<void()> hook) { beforeEachFrame_ = std::move(hook); }
    // Runs after every frame the loop steps (a measurement's look at the scene).
    void AfterEachFrame(std::function<void()> hook) { afterEachFrame_ = std::move(hook); }

    // The first frame may begin before the loop and its window exist, so its logic and the CPU
    // part of its drawing run while the window opens: StepFirstFrameToDrawing steps it as the
    // first RunFrame would, up to its drawing; FinishFirstFrame then draws and shows it, and the
    // pacing starts there. Call both once, before Run.
    static void StepFirstFrameToDrawing(Engine& engine);
    void FinishFirstFrame();

    // The frame rate cap the loop holds: the game's target frame rate when set, else the
    // fallback (under vertical sync the swap paces the loop below it anyway).
    static int CapFor(int targetFrameRate);

  private:
    // The cap for the engine's next frame: decorative frames run slower, and so do frames for
    // particles alone on a software rasteriser.
    static int CapNow(Engine& engine);
    // The swap waits for as many vertical blanks as the game asks (none: 0).
    void FollowVSync();
    void ShowDrawnFrame();
    // Sleeps until an event arrives or the engine's next wake is due; false on a stop request.
    bool SleepUntilDue();

    Engine* engine_;
    Window* window_;
    EventPump* events_;
    EventWait* wait_;
    FrameClock* clock_;
    FramePacer pacer_;
    std::function<void()> afterFirstPresent_;
    std::function<void()> beforeEachFrame_;
    std::function<void()> afterEachFrame_;
    bool stop_ = false;
};

}  // namespace cl
