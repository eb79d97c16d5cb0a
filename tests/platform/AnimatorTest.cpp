// SPDX-License-Identifier: MIT
// The animation player behind the bonus multiplier and simple pulses: keyframed values written
// each frame while it runs, frozen when it is switched off.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.hpp"
#include "platform/Scene.hpp"
#include "platform/ui/Animator.hpp"

namespace cl {
namespace {

constexpr float kDt = 0.25f;  // a long frame keeps the arithmetic readable

TEST(AnimationTrackTest, EvaluatesBetweenAndBeyondItsKeys) {
    AnimationTrack slide{{{0, 1}, {1, 3}, {2, 2}}, [](float) {}, Interpolation::Linear};
    AnimationTrack hold{{{0, 1}, {1, 3}, {2, 2}}, [](float) {}, Interpolation::Step};
    struct Case {
        float time, linear, step;
    };
    const Case cases[] = {{-1, 1, 1}, {0, 1, 1},       {0.5f, 2, 1},
                          {1, 3, 3},  {1.5f, 2.5f, 3}, {9, 2, 2}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(slide.Evaluate(c.time), c.linear) << c.time;
        EXPECT_FLOAT_EQ(hold.Evaluate(c.time), c.step) << c.time;
    }
}

struct AnimatorFixture : ::testing::Test {
    Engine engine;
    Animator* animator = nullptr;
    int multiplier = 0;

    void SetUp() override {
        // Made in the scene build, as the bonus panel is: the tracks exist before it wakes.
        engine.SetSceneList({[this](Scene& scene) {
            animator = &scene.CreateObject("bonus").AddComponent<Animator>();
            // 1 to 5 over one second, then back, in whole steps: the bonus multiplier.
            animator->AddTrack({{1, 5}, {0, 1}, {2, 1}},  // out of order on purpose
                               [this](float v) { multiplier = static_cast<int>(v); });
        }});
        engine.LoadScene(0);
    }
    std::vector<int> Frames(int n) {
        std::vector<int> seen;
        for (int i = 0; i < n; ++i) {
            engine.Step(kDt);
            seen.push_back(multiplier);
        }
        return seen;
    }
};

TEST_F(AnimatorFixture, PlaysEachFrameLoopsAndFreezesWhenSwitchedOff) {
    EXPECT_EQ(multiplier, 1) << "written on activation";
    EXPECT_EQ(animator->length(), 2.0f);
    // Times 0.25 .. 2.0 (which wraps to 0), then 0.25 again.
    EXPECT_EQ(Frames(9), (std::vector<int>{2, 3, 4, 5, 4, 3, 2, 1, 2}));
    animator->SetEnabled(false);
    EXPECT_EQ(Frames(3), (std::vector<int>{2, 2, 2}));
    EXPECT_FALSE(animator->isPlaying());
}

TEST_F(AnimatorFixture, WithoutLoopingItStopsAtTheEnd) {
    animator->loop = false;
    animator->SetTime(1.5f);
    EXPECT_EQ(multiplier, 3);
    EXPECT_EQ(Frames(4), (std::vector<int>{2, 1, 1, 1}));
    EXPECT_FALSE(animator->isPlaying());
    animator->SetTime(0);
    EXPECT_TRUE(animator->isPlaying());
}

}  // namespace
}  // namespace cl
