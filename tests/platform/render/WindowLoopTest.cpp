// SPDX-License-Identifier: MIT
// The windowed loop on a fake clock: it sleeps in the event wait while nothing is due, wakes on
// time for a routine's wait, presents only drawn frames, and an event cuts a sleep short.
#include <gtest/gtest.h>

#include <vector>

#include "platform/GameObject.hpp"
#include "platform/Renderers.hpp"
#include "platform/Routine.hpp"
#include "platform/render/EventPump.hpp"
#include "platform/render/RenderFixture.hpp"
#include "platform/render/WindowLoop.hpp"

namespace cl {
namespace {

// A clock that moves only when the loop sleeps or waits.
struct FakeClock : FrameClock {
    double now = 100.0;
    double Now() override { return now; }
    void SleepFor(double seconds) override { now += seconds; }
};

// The event wait on the fake clock: an event may be set to arrive at a given time.
struct FakeWait : EventWait {
    FakeClock* clock = nullptr;
    double eventAt = -1.0;
    std::vector<double> waits;
    bool WaitForEvent(double seconds) override {
        waits.push_back(seconds);
        if (eventAt >= 0.0 && eventAt <= clock->now + seconds) {
            clock->now = std::max(clock->now, eventAt);
            eventAt = -1.0;
            return true;
        }
        clock->now += seconds;
        return false;
    }
};

struct Sleeper : Component {
    std::vector<double>* resumedAt = nullptr;
    FakeClock* clock = nullptr;
    void Start() override { StartRoutine(Nap()); }
    Routine Nap() {
        co_await WaitSeconds(3.0f);
        resumedAt->push_back(clock->now);
        gameObject().transform().localPosition.x += 1.0f;
    }
};

struct WindowLoopTest : RenderFixture {
    FakeClock clock;
    FakeWait wait;
    std::vector<double> resumedAt;
    Sleeper* sleeper = nullptr;

    void SetUp() override {
        RenderFixture::SetUp();
        wait.clock = &clock;
        Load([&](Scene& scene) {
            GameObject& object = scene.CreateObject("sleeper");
            object.AddComponent<MeshRenderer>();
            sleeper = &object.AddComponent<Sleeper>();
            sleeper->resumedAt = &resumedAt;
            sleeper->clock = &clock;
        });
        engine.display().SetTargetFrameRate(60);
    }
};

TEST_F(WindowLoopTest, ASleepingLoopWakesForARoutinesEndOnTime) {
    EventPump pump(engine, *window);
    WindowLoop loop(engine, *window, pump, clock, &wait);
    const double start = clock.now;
    loop.Run(2);  // the first frame starts the nap and draws; the second finds nothing to do
    ASSERT_FALSE(engine.frames().schedule().stepNow);
    EXPECT_EQ(engine.frames().framesDrawn(), 1);
    loop.Run(1);  // a sleep, then the frame of the wake
    ASSERT_EQ(resumedAt.size(), 1u);
    EXPECT_GE(resumedAt[0], start + 3.0 - 1e-6);
    EXPECT_LE(resumedAt[0], start + 3.0 + 2.0 / 60.0 + 1e-3) << "woken on time, not late";
    EXPECT_LE(wait.waits.size(), 3.0 / WindowLoop::kLongestSleep + 2)
        << "the loop slept in long waits, not frame by frame";
    EXPECT_EQ(engine.frames().framesDrawn(), 2) << "the frame that moved was drawn";
}

TEST_F(WindowLoopTest, AnEventCutsTheSleepShortAndTheSleepCountsAsGameTime) {
    EventPump pump(engine, *window);
    WindowLoop loop(engine, *window, pump, clock, &wait);
    loop.Run(2);
    ASSERT_FALSE(engine.frames().schedule().stepNow);
    const double eventAt = clock.now + 1.0;
    wait.eventAt = eventAt;
    const double gameBefore = engine.time().time;
    loop.Run(1);
    EXPECT_DOUBLE_EQ(clock.now, eventAt);
    EXPECT_TRUE(resumedAt.empty()) << "the nap is not over yet";
    EXPECT_NEAR(engine.time().time - gameBefore, 1.0, 1e-3);
    EXPECT_EQ(engine.frames().framesDrawn(), 1) << "an event that changed nothing draws nothing";
}

// The game's first frame may be stepped before the loop and its window exist (its logic runs while
// the window opens): finished by the loop, it is drawn, shown and hooked once, one slot long, and
// the loop goes on from it as from a first frame of its own.
TEST_F(WindowLoopTest, AFirstFrameSteppedBeforeTheLoopIsDrawnShownAndGoneOnFrom) {
    WindowLoop::StepFirstFrameToDrawing(engine);
    EXPECT_EQ(engine.frames().framesDrawn(), 0) << "nothing is drawn before there is a window";
    EventPump pump(engine, *window);
    WindowLoop loop(engine, *window, pump, clock, &wait);
    int hooked = 0;
    loop.AfterFirstPresent([&] { ++hooked; });
    loop.FinishFirstFrame();
    EXPECT_EQ(engine.frames().framesDrawn(), 1);
    EXPECT_EQ(hooked, 1);
    EXPECT_NEAR(engine.time().time, 1.0 / 60.0, 1e-6);
    loop.Run(1);  // as the second frame of a loop that ran the first itself: nothing to do
    EXPECT_FALSE(engine.frames().schedule().stepNow);
    EXPECT_EQ(engine.frames().framesDrawn(), 1);
    EXPECT_EQ(hooked, 1);
}

}  // namespace
}  // namespace cl
