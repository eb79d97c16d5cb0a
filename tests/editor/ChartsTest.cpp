// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/Charts.hpp"

namespace cl {
namespace {

// Known 95 % Wilson intervals, and the edges where a plain normal interval would leave 0..1.
TEST(WilsonInterval, MatchesKnownValuesAndStaysWithinZeroAndOne) {
    const struct {
        int wins, plays;
        double low, high;
    } cases[] = {
        {44, 50, 0.7619, 0.9438}, {600, 1000, 0.5693, 0.6299}, {0, 50, 0.0, 0.0714},
        {50, 50, 0.9286, 1.0},    {1, 2, 0.0945, 0.9055},
    };
    for (const auto& c : cases) {
        const RateInterval r = WilsonInterval(c.wins, c.plays);
        EXPECT_NEAR(r.low, c.low, 5e-4) << c.wins << " of " << c.plays;
        EXPECT_NEAR(r.high, c.high, 5e-4) << c.wins << " of " << c.plays;
    }
    const RateInterval none = WilsonInterval(0, 0);
    EXPECT_EQ(none.low, 0.0);
    EXPECT_EQ(none.high, 1.0);
}

// Labels never outnumber the room for them: 21 bins with room for 11 labels take every other one.
TEST(LabelStep, ShowsNoMoreLabelsThanFit) {
    const struct {
        int span, wanted, step;
    } cases[] = {
        {21, 11, 2},   {15, 8, 2},   {10, 10, 1}, {10, 20, 1},
        {600, 4, 200}, {100, 4, 50}, {0, 5, 1},   {7, 0, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LabelStep(c.span, c.wanted), c.step) << c.span << " in " << c.wanted;
        EXPECT_LE(c.span / LabelStep(c.span, c.wanted), std::max(c.wanted, 1));
    }
}

}  // namespace
}  // namespace cl
