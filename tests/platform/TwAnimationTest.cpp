// SPDX-License-Identifier: MIT
// The leaderboard's value animations: one per owner, a replaced one stops without its completion,
// owners on one object stay apart, and an animation ends with its object.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Easing.hpp"
#include "platform/Engine.hpp"
#include "platform/Scene.hpp"
#include "platform/TwAnimation.hpp"

namespace cl {
namespace {

// Drives value animations by stepping a real engine at a fixed 60 frames per second and recording
// what their callbacks report. Each test starts animations on one or both of two components that
// share an object, advances a counted number of frames, then checks the recorded values and
// completions. Durations turn into frame counts at this step, so 0.5 seconds is about 30 frames,
// and most tests run well past the end to catch late callbacks. The last test calls the easing
// function directly, without an engine.
constexpr float kFrame = 1.0f / 60.0f;

// An empty component. Two of them on one object show that animations are told apart by component
// and not by object.
struct Owner : Component {};

// What one animation told: its values in order and how often it completed.
struct Record {
    std::vector<float> values;
    int completions = 0;

    // The returned callbacks hold a pointer to this record, so it must stay alive and in place for
    // as long as the animation may call them.
    std::function<void(float)> Update() {
        return [this](float v) { values.push_back(v); };
    }
    std::function<void()> Complete() {
        return [this] { ++completions; };
    }
};

class TwAnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A single scene with nothing in it; the object and its two owners are added by hand once
        // it is loaded.
        engine.SetSceneList({[](Scene&) {}});
        engine.LoadScene(0);
        holder = &engine.scene().CreateObject("holder");
        a = &holder->AddComponent<Owner>();
        b = &holder->AddComponent<Owner>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(kFrame);
    }

    Engine engine;
    GameObject* holder = nullptr;
    Owner* a = nullptr;
    Owner* b = nullptr;
};

TEST_F(TwAnimationTest, RunsFromTheNextFrameToExactlyItsEndThenCompletes) {
    Record r;
    TwAnimation::Value(*a, 10.0f, 20.0f, r.Update(), 0.5f, 0.0f, r.Complete());
    EXPECT_TRUE(r.values.empty()) << "even no delay waits for the next frame";
    EXPECT_TRUE(TwAnimation::IsAnimating(*a));
    Frames(1);
    ASSERT_EQ(r.values.size(), 1u);
    EXPECT_EQ(r.values[0], 10.0f);
    Frames(40);
    EXPECT_EQ(r.values.back(), 20.0f);
    EXPECT_EQ(r.completions, 1);
    EXPECT_FALSE(TwAnimation::IsAnimating(*a));
    // The recorded values must never step backwards on the way from 10 to 20.
    for (std::size_t i = 1; i < r.values.size(); ++i)
        EXPECT_GE(r.values[i], r.values[i - 1]);
}

TEST_F(TwAnimationTest, ZeroDurationGivesTheEndValueRightAfterTheWait) {
    Record r;
    TwAnimation::Value(*a, 0.0f, 7.0f, r.Update(), 0.0f, 0.0f, r.Complete());
    Frames(1);
    EXPECT_EQ(r.values, std::vector<float>{7.0f});
    EXPECT_EQ(r.completions, 1);
}

TEST_F(TwAnimationTest, ADelayHoldsTheFirstValueBack) {
    Record r;
    TwAnimation::Value(*a, 0.0f, 1.0f, r.Update(), 0.1f, 0.25f, r.Complete());
    // 0.25 seconds are 15 frames. After 14 the wait is not over, and after 16 it is, which leaves
    // one frame of room on each side for rounding.
    Frames(14);
    EXPECT_TRUE(r.values.empty());
    Frames(2);
    EXPECT_FALSE(r.values.empty());
}

TEST_F(TwAnimationTest, ASecondAnimationStopsTheFirstWithoutItsCompletion) {
    Record first;
    Record second;
    TwAnimation::Value(*a, 0.0f, 10.0f, first.Update(), 1.0f, 0.0f, first.Complete());
    Frames(10);
    const std::size_t seenBefore = first.values.size();
    const float reached = first.values.back();
    TwAnimation::Value(*a, 100.0f, 200.0f, second.Update(), 0.1f, 0.0f, second.Complete());
    // The first animation had about 50 frames left, so 90 would be enough for it to finish if it
    // were still running.
    Frames(90);
    EXPECT_EQ(first.values.size(), seenBefore) << "the stopped animation stays where it was";
    EXPECT_LT(reached, 10.0f);
    EXPECT_EQ(first.completions, 0);
    EXPECT_EQ(second.values.back(), 200.0f);
    EXPECT_EQ(second.completions, 1);
}

TEST_F(TwAnimationTest, OwnersSharingAnObjectDoNotStopEachOther) {
    Record ofA;
    Record ofB;
    Record replacement;
    TwAnimation::Value(*a, 0.0f, 1.0f, ofA.Update(), 0.5f, 0.0f, ofA.Complete());
    TwAnimation::Value(*b, 0.0f, 1.0f, ofB.Update(), 0.5f, 0.0f, ofB.Complete());
    Frames(5);
    TwAnimation::Value(*a, 5.0f, 6.0f, replacement.Update(), 0.2f, 0.0f, replacement.Complete());
    Frames(60);
    EXPECT_EQ(ofA.completions, 0);
    EXPECT_EQ(ofB.completions, 1);
    EXPECT_EQ(ofB.values.back(), 1.0f);
    EXPECT_EQ(replacement.completions, 1);
}

TEST_F(TwAnimationTest, ACompletionMayChainTheOwnersNextAnimation) {
    // The chained one must stay recorded for the owner, or a later replacement could not stop it.
    Record chained;
    Record last;
    // Takes about 6 frames and has no update callback. Its completion starts the chained animation
    // from inside the first one's last step, at a moment when the first may still be recorded for
    // the owner.
    TwAnimation::Value(*a, 0.0f, 1.0f, {}, 0.1f, 0.0f, [&] {
        TwAnimation::Value(*a, 0.0f, 1.0f, chained.Update(), 1.0f, 0.0f, chained.Complete());
    });
    Frames(10);
    EXPECT_TRUE(TwAnimation::IsAnimating(*a));
    TwAnimation::Value(*a, 0.0f, 1.0f, last.Update(), 0.1f, 0.0f, last.Complete());
    Frames(90);
    EXPECT_EQ(chained.completions, 0);
    EXPECT_EQ(last.completions, 1);
}

TEST_F(TwAnimationTest, EndsWithoutItsCompletionWhenTheOwnersObjectGoes) {
    Record hidden;
    TwAnimation::Value(*a, 0.0f, 1.0f, hidden.Update(), 0.5f, 0.0f, hidden.Complete());
    Frames(3);
    holder->SetActive(false);
    // Switched back on before any frame passes, so the animation must have ended through the
    // deactivation itself and must not resume.
    holder->SetActive(true);
    Frames(60);
    EXPECT_EQ(hidden.completions, 0);
    EXPECT_FALSE(TwAnimation::IsAnimating(*a));

    Record removed;
    TwAnimation::Value(*b, 0.0f, 1.0f, removed.Update(), 0.5f, 0.0f, removed.Complete());
    Frames(3);
    engine.scene().Destroy(*holder);
    Frames(60);
    EXPECT_EQ(removed.completions, 0);
}

TEST_F(TwAnimationTest, AnInactiveOwnerTakesItsEndAtOnce) {
    holder->SetActive(false);
    Record r;
    TwAnimation::Value(*a, 0.0f, 3.0f, r.Update(), 1.0f, 0.0f, r.Complete());
    // Checked without stepping the engine: on an inactive object the end value and the completion
    // arrive within the call.
    EXPECT_EQ(r.values, std::vector<float>{3.0f});
    EXPECT_EQ(r.completions, 1);
    EXPECT_FALSE(TwAnimation::IsAnimating(*a));
}

TEST(LeaderboardEasingTest, LinearEaseInOutTreatsMaxAsTheChange) {
    struct Case {
        float elapsed, min, change, duration, expected;
    };
    // The third number is the distance to travel and not the end value: halfway through 2 seconds,
    // 10 + 20 * 0.5 gives 20, and a change of -4 from 4 gives 2 at the middle.
    const Case cases[] = {
        {0.0f, 10.0f, 20.0f, 2.0f, 10.0f}, {1.0f, 10.0f, 20.0f, 2.0f, 20.0f},
        {2.0f, 10.0f, 20.0f, 2.0f, 30.0f}, {0.5f, 4.0f, -4.0f, 1.0f, 2.0f},
        {0.3f, 10.0f, 20.0f, 0.0f, 30.0f},  // no duration: already at the end
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Easing::LinearEaseInOut(c.elapsed, c.min, c.change, c.duration),
                        c.expected);
}

}  // namespace
}  // namespace cl
