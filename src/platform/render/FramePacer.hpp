// SPDX-License-Identifier: MIT
// FramePacer: the windowed loop's clock. It measures each frame's real duration and, when the game
// caps its frame rate, waits out the rest of the frame's slot. The clock is injected, so the cap
// is tested with a fake clock and timed for real only in the benchmarks.
#pragma once

namespace cl {

// Where the loop's time comes from.
class FrameClock {
  public:
    virtual ~FrameClock() = default;
    // Seconds on a steady clock (the origin does not matter).
    virtual double Now() = 0;
    // Blocks for about this many seconds (never called with 0 or less).
    virtual void SleepFor(double seconds) = 0;
};

// The machine's steady clock.
class SteadyClock : public FrameClock {
  public:
    double Now() override;
    void SleepFor(double seconds) override;
};

class FramePacer {
  public:
    explicit FramePacer(FrameClock& clock) : clock_(&clock) {}

    // Call at the top of each frame. With framesPerSecond above 0 it first sleeps until the
    // frame's slot begins (slots follow each other 1 / framesPerSecond apart; after a hitch longer
    // than a slot the schedule restarts from now instead of rushing to catch up). Returns the
    // seconds since the previous frame began: the frame's delta time. The first frame gets one
    // slot (1/60 s when uncapped).
    double BeginFrame(int framesPerSecond);
    // When the last frame began, on the clock.
    double lastFrameBegan() const { return last_; }

  private:
    FrameClock* clock_;
    bool started_ = false;
    double last_ = 0.0;  // when the previous frame began
    double next_ = 0.0;  // when the next slot begins
};

}  // namespace cl
