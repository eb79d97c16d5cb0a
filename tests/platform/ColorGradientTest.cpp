// SPDX-License-Identifier: MIT
// Colour gradients: exact at their keys, linear between them, held beyond the ends.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ColorGradient.hpp"

namespace cl {
namespace {

void ExpectColor(const glm::vec4& actual, const glm::vec4& expected) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

TEST(ColorGradientTest, EvaluatesAtKeysBetweenThemAndBeyondTheEnds) {
    // Keys written out of order, as a scene set-up may; alpha keys apart from colour keys.
    const ColorGradient gradient({{{0, 0, 1}, 1.0f}, {{1, 0, 0}, 0.2f}, {{0, 1, 0}, 0.6f}},
                                 {{1.0f, 0.0f}, {0.0f, 0.5f}});
    struct Case {
        float t;
        glm::vec4 expected;
    };
    const std::vector<Case> cases = {
        {0.0f, {1, 0, 0, 1}},                                 // before the first colour key: held
        {0.2f, {1, 0, 0, 0.6f}},                              // at a key
        {0.4f, {0.5f, 0.5f, 0, 0.2f}},                        // halfway between red and green
        {0.5f, {0.25f, 0.75f, 0, 0}},  {0.6f, {0, 1, 0, 0}},  // after the last alpha key: held
        {0.9f, {0, 0.25f, 0.75f, 0}},  {1.0f, {0, 0, 1, 0}},
        {7.0f, {0, 0, 1, 0}},  // beyond the span: clamped
        {-1.0f, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectColor(gradient.Evaluate(c.t), c.expected);
    }
}

TEST(ColorGradientTest, EmptyAndDegenerateGradientsStillAnswer) {
    ExpectColor(ColorGradient().Evaluate(0.3f), {1, 1, 1, 1});
    ExpectColor(ColorGradient::Constant({0.2f, 0.4f, 0.6f, 0.8f}).Evaluate(0.9f),
                {0.2f, 0.4f, 0.6f, 0.8f});
    const ColorGradient sameTime({{{1, 0, 0}, 0.5f}, {{0, 1, 0}, 0.5f}}, {});
    const glm::vec4 at = sameTime.Evaluate(0.5f);
    EXPECT_TRUE(std::isfinite(at.r) && std::isfinite(at.g)) << "two keys at one time: no 0/0";
    ExpectColor(ColorGradient::Constant({1, 0, 0, 1}).Evaluate(std::nanf("")), {1, 0, 0, 1});
}

}  // namespace
}  // namespace cl
