#include "platform/render/WindowLoop.hpp"

#include <csignal>

#include "platform/Engine.hpp"
#include "platform/render/EventPump.hpp"
#include "platform/render/Window.hpp"

namespace cl {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int) {
    stopSignal = 1;
}

// Catches SIGINT and SIGTERM while alive and puts the previous handlers back after.
class StopSignals {
  public:
    StopSignals() {
        stopSignal = 0;
        previousInt_ = std::signal(SIGINT, OnStopSignal);
        previousTerm_ = std::signal(SIGTERM, OnStopSignal);
    }
    ~StopSignals() {
        std::signal(SIGINT, previousInt_ == SIG_ERR ? SIG_DFL : previousInt_);
        std::signal(SIGTERM, previousTerm_ == SIG_ERR ? SIG_DFL : previousTerm_);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

  private:
    void (*previousInt_)(int);
    void (*previousTerm_)(int);
};

}  // namespace

WindowLoop::WindowLoop(Engine& engine, Window& window, EventPump& events, FrameClock& clock)
    : engine_(&engine), window_(&window), events_(&events), pacer_(clock) {}

int WindowLoop::CapFor(int targetFrameRate) {
    return targetFrameRate > 0 ? targetFrameRate : kFallbackFrameRate;
}

bool WindowLoop::RunFrame() {
    const Display& display = engine_->display();
    window_->SetSwapInterval(display.vSyncCount() > 0 ? display.vSyncCount() : 0);
    const double dt = pacer_.BeginFrame(CapFor(display.targetFrameRate()));
    events_->Pump();
    if (events_->quitRequested() || stopSignal) return false;
    engine_->Step(static_cast<float>(dt));
    window_->Present();
    return !stop_ && !stopSignal;
}

long WindowLoop::Run(long maxFrames) {
    StopSignals signals;
    long frames = 0;
    stop_ = false;
    while (maxFrames < 0 || frames < maxFrames) {
        ++frames;
        if (!RunFrame()) break;
    }
    return frames;
}

}  // namespace cl
