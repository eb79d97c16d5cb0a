// SPDX-License-Identifier: MIT
// The windowed loop's frame cap, on a fake clock: frames begin one slot apart, the delta time is
// the real time between them, and a hitch is not followed by a rush of catch-up frames.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/FramePacer.hpp"
#include "platform/render/WindowLoop.hpp"

namespace cl {
namespace {

// Time moves only when the code sleeps or a test says work took time.
struct FakeClock : FrameClock {
    double now = 100.0;
    double slept = 0.0;
    double Now() override { return now; }
    void SleepFor(double seconds) override {
        now += seconds;
        slept += seconds;
    }
};

// Runs frames that each take `work` seconds of fake time; returns their delta times.
std::vector<double> RunFrames(FramePacer& pacer, FakeClock& clock, int fps, int frames,
                              double work) {
    std::vector<double> dts;
    for (int i = 0; i < frames; ++i) {
        dts.push_back(pacer.BeginFrame(fps));
        clock.now += work;
    }
    return dts;
}

TEST(FramePacerTest, ACapHoldsFramesOneSlotApart) {
    FakeClock clock;
    FramePacer pacer(clock);
    const double start = clock.now;
    const std::vector<double> dts = RunFrames(pacer, clock, 60, 121, 0.004);
    for (double dt : dts)
        EXPECT_NEAR(dt, 1.0 / 60.0, 1e-9);
    // 121 frames begin over 120 slots; the sleeps filled what the work left of each.
    EXPECT_NEAR(clock.now - 0.004 - start, 2.0, 1e-9);
    EXPECT_NEAR(clock.slept, 120 * (1.0 / 60.0 - 0.004), 1e-9);
}

TEST(FramePacerTest, WithoutACapFramesRunBackToBackAndMeasureTheirWork) {
    FakeClock clock;
    FramePacer pacer(clock);
    const std::vector<double> dts = RunFrames(pacer, clock, -1, 10, 0.007);
    EXPECT_NEAR(dts.front(), 1.0 / 60.0, 1e-12);  // the first frame gets a nominal step
    for (std::size_t i = 1; i < dts.size(); ++i)
        EXPECT_NEAR(dts[i], 0.007, 1e-9);
    EXPECT_EQ(clock.slept, 0.0);
}

TEST(FramePacerTest, AHitchIsMeasuredThenTheScheduleRestartsInsteadOfRushing) {
    FakeClock clock;
    FramePacer pacer(clock);
    RunFrames(pacer, clock, 30, 5, 0.001);
    clock.now += 0.5;  // the frame that just began took half a second
    const double hitch = pacer.BeginFrame(30);
    EXPECT_NEAR(hitch, 0.501, 1e-9);  // the engine caps it; the loop reports it as it was
    clock.now += 0.001;
    const std::vector<double> after = RunFrames(pacer, clock, 30, 5, 0.001);
    for (double dt : after)
        EXPECT_NEAR(dt, 1.0 / 30.0, 1e-9);
}

TEST(FramePacerTest, TheLoopCapsAtTheGamesRateOrAFallbackWhenUncapped) {
    EXPECT_EQ(WindowLoop::CapFor(60), 60);
    EXPECT_EQ(WindowLoop::CapFor(-1), WindowLoop::kFallbackFrameRate);
    EXPECT_EQ(WindowLoop::CapFor(0), WindowLoop::kFallbackFrameRate);
}

}  // namespace
}  // namespace cl
