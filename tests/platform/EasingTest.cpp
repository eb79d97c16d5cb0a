// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <limits>

#include "platform/Easing.hpp"

namespace cl {
namespace {

// Puts each curve of one table through the same parameterized checks: exact ends, the tabled
// halfway value, clamping outside 0 to 1, and closeness to the end values just inside them. A row
// added to kCurves is picked up by them all. A separate test covers the inner touch points of
// OutBounce.
struct EaseCase {
    Ease ease;
    const char* name;
    float atHalf;
};

// The standard curves' values halfway through.
const EaseCase kCurves[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InSine, "InSine", 0.29289322f},
    {Ease::OutSine, "OutSine", 0.70710678f},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuint, "InQuint", 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.5f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::InBounce, "InBounce", 0.234375f},
    {Ease::InOutBounce, "InOutBounce", 0.5f},
    {Ease::OutBack, "OutBack", 1.0876975f},
};

class EasingCurveTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingCurveTest, EndsAreExactAndTheMiddleIsTheStandardValue) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-6f);
}

TEST_P(EasingCurveTest, TimeOutsideTheTweenIsClamped) {
    const Ease ease = GetParam().ease;
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
    // NaN compares false with everything, so a clamp made of plain comparisons can let it through;
    // here it has to count as time 0.
    EXPECT_EQ(Evaluate(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST_P(EasingCurveTest, CurveIsContinuousNearItsEnds) {
    // A curve that jumps at an end would make a finished tween snap.
    const Ease ease = GetParam().ease;
    // The bound leaves room for steep ends: OutQuint starts with slope 5, so it has moved about
    // 5e-4 by here.
    EXPECT_NEAR(Evaluate(ease, 1e-4f), 0.0f, 2e-3f);
    EXPECT_NEAR(Evaluate(ease, 1.0f - 1e-4f), 1.0f, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(Curves, EasingCurveTest, ::testing::ValuesIn(kCurves),
                         [](const ::testing::TestParamInfo<EaseCase>& param) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold only letters, digits or underscores.
                             return std::string(param.param.name);
                         });

TEST(EasingTest, BounceTouchesGroundBetweenBounces) {
    // OutBounce reaches 1 at the end of each bounce: 1/2.75, 2/2.75 and 2.5/2.75.
    for (const float t : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f}) {
        EXPECT_NEAR(Evaluate(Ease::OutBounce, t), 1.0f, 1e-5f) << t;
    }
}

}  // namespace
}  // namespace cl
