// SPDX-License-Identifier: MIT
#include "platform/render/WindowLoop.hpp"

#include <algorithm>
#include <utility>

#include "platform/Engine.hpp"
#include "platform/render/EventPump.hpp"
#include "platform/render/GlApi.hpp"
#include "platform/render/StopSignals.hpp"
#include "platform/render/Window.hpp"

namespace cl {

// Runs the game a frame at a time: wait until something is due, pace, take events, step the
// engine, present if it drew. The engine's FrameSchedule decides both whether to wait and which
// cap applies. Wakes are timed from the pacer's last slot, so RunFrame and FinishFirstFrame both
// begin a pacer frame before the engine's drawing.
WindowLoop::WindowLoop(Engine& engine, Window& window, EventPump& events, FrameClock& clock,
                       EventWait* wait)
    : engine_(&engine),
      window_(&window),
      events_(&events),
      wait_(wait ? wait : &events),
      clock_(&clock),
      pacer_(clock) {
    engine.frames().SetDrawOnChange(true);
}

int WindowLoop::CapFor(int targetFrameRate) {
    return targetFrameRate > 0 ? targetFrameRate : kFallbackFrameRate;
}

int WindowLoop::CapNow(Engine& engine) {
    const int cap = CapFor(engine.display().targetFrameRate());
    const FrameSchedule& next = engine.frames().schedule();
    // The minimum keeps a game target that is already below the decorative rate.
    if (next.decorativeOnly) return std::min(cap, FrameDemand::kDecorativeFrameRate);
    if (next.particlesOnly && gl::IsSoftware())
        return std::min(cap, FrameDemand::kParticleFrameRate);
    return cap;
}

bool WindowLoop::RunFrame() {
    FollowVSync();
    if (!engine_->frames().schedule().stepNow && !SleepUntilDue()) return false;
    // The cap is read after the sleep, because an event handled meanwhile may have changed the
    // schedule.
    const double dt = pacer_.BeginFrame(CapNow(*engine_));
    events_->Pump();
    if (events_->quitRequested() || StopSignals::received() > 0) return false;
    if (beforeEachFrame_) beforeEachFrame_();
    engine_->Step(static_cast<float>(dt));
    ShowDrawnFrame();
    if (afterEachFrame_) afterEachFrame_();
    return !stop_ && StopSignals::received() == 0 && !engine_->quitRequested();
}

void WindowLoop::StepFirstFrameToDrawing(Engine& engine) {
    engine.frames().SetDrawOnChange(true);
    // The pacer's first frame is one slot long.
    engine.StepToDrawing(static_cast<float>(1.0 / CapNow(engine)));
}

void WindowLoop::FinishFirstFrame() {
    FollowVSync();
    pacer_.BeginFrame(CapNow(*engine_));
    engine_->FinishStep();
    ShowDrawnFrame();
}

void WindowLoop::FollowVSync() {
    const int vSync = engine_->display().vSyncCount();
    window_->SetSwapInterval(vSync > 0 ? vSync : 0);
}

void WindowLoop::ShowDrawnFrame() {
    if (!engine_->frames().drewLastFrame()) return;
    window_->Present();
    // The member is emptied before the hook runs, so a hook that installs another one does not
    // have it wiped.
    if (afterFirstPresent_) std::exchange(afterFirstPresent_, nullptr)();
}

bool WindowLoop::SleepUntilDue() {
    // The wake counts from the game clock of the last frame, which began at the pacer's last slot.
    const double wakeAt = pacer_.lastFrameBegan() + engine_->frames().schedule().wakeIn;
    // With the last frame begun at 10.0, wakeIn 0.6 and the clock at 10.1, 0.5 s are left: two
    // sleeps of 0.25, then the wake is due.
    while (!stop_ && StopSignals::received() == 0) {
        const double left = wakeAt - clock_->Now();
        if (left <= 0.0) return true;
        if (wait_->WaitForEvent(std::min(left, kLongestSleep))) return true;
        // An event handled outside the loop (a resize seen by a test) may ask for a frame too.
        if (engine_->frames().schedule().stepNow) return true;
    }
    return false;
}

long WindowLoop::Run(long maxFrames) {
    StopSignals signals;
    long frames = 0;
    // Drops a stop requested before Run, so the loop can be run again.
    stop_ = false;
    while (maxFrames < 0 || frames < maxFrames) {
        // Counted before it runs, so the frame that ends the loop is included.
        ++frames;
        if (!RunFrame()) break;
    }
    return frames;
}

}  // namespace cl
