// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "platform/RandomSource.hpp"

namespace cl {
namespace {

// Draws from seeded RandomSource objects and checks integer and float ranges: bounds, coverage,
// bias and repeatability. Integer ranges include min and exclude max, while float checks accept
// either bound as a result. Each test builds its own generator from a fixed seed, so a run gives
// the same outcome every time, even where the check is statistical. The order of draws matters
// throughout, because each result depends on how many draws came before it on that generator.
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

struct IntRangeCase {
    int min;
    int max;
};

class RandomIntRangeTest : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRangeTest, DrawsStayInTheHalfOpenRange) {
    const auto [min, max] = GetParam();
    RandomSource random(7);
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(min, max);
        EXPECT_GE(value, min);
        EXPECT_LT(value, max);
    }
}

// The wide cases have spans that do not fit in an int: -2000000000 to 2000000000 covers 4000000000
// values, and kIntMin to kIntMax covers 2^32 - 1. Computing max - min in signed arithmetic would
// overflow there. The last two cases hold a single value at each end of the type.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRangeTest,
                         ::testing::Values(IntRangeCase{0, 1}, IntRangeCase{0, 3},
                                           IntRangeCase{-5, 5}, IntRangeCase{500, 700},
                                           IntRangeCase{-2000000000, 2000000000},
                                           IntRangeCase{kIntMin, kIntMax},
                                           IntRangeCase{kIntMax - 1, kIntMax},
                                           IntRangeCase{kIntMin, kIntMin + 1}));

TEST(RandomSourceTest, EmptyIntRangeGivesMinAndStillAdvances) {
    RandomSource random(3);
    RandomSource reference(3);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 3), 5);
    EXPECT_EQ(random.Range(kIntMax, kIntMin), kIntMax);
    // These match the three empty-range calls above one for one. Had an empty range skipped its
    // draw, the comparison below would read different places in the two streams.
    reference.Range(0, 10);
    reference.Range(0, 10);
    reference.Range(0, 10);
    // Whether a draw happens never depends on the bounds: the streams stay in step.
    EXPECT_EQ(random.Range(0, 1000000), reference.Range(0, 1000000));
}

TEST(RandomSourceTest, UnitRangeAlwaysGivesZero) {
    RandomSource random(11);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(random.Range(0, 1), 0);
}

TEST(RandomSourceTest, EveryValueOfASmallRangeComesUp) {
    RandomSource random(5);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i)
        seen.insert(random.Range(-2, 3));
    // Comparing whole sets checks both directions: no value is missing and none lies outside -2 to
    // 2.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(RandomSourceTest, LargeRangeIsNotBiasedTowardItsLowEnd) {
    // For a span of 3 * 2^30, a plain remainder of a 32-bit draw would give the lowest third
    // half of the time; rejection gives it a third.
    RandomSource random(1);
    int low = 0;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) {
        // [-2^31, 2^30) spans 3 * 2^30; its lowest third lies below -2^30.
        if (random.Range(kIntMin, 1 << 30) < -(1 << 30)) ++low;
    }
    // Of 3000 draws about 1000 should land low, and the limits accept 841 to 1169. A plain
    // remainder would give about 1500, well past the upper limit.
    EXPECT_GT(low, draws * 28 / 100);
    EXPECT_LT(low, draws * 39 / 100);
}

TEST(RandomSourceTest, FloatRangeStaysBetweenTheBoundsInEitherOrder) {
    RandomSource random(9);
    for (int i = 0; i < 2000; ++i) {
        const float spin = random.Range(180.0f, 360.0f);
        EXPECT_GE(spin, 180.0f);
        EXPECT_LE(spin, 360.0f);
        const float reversed = random.Range(1.0f, -1.0f);
        EXPECT_GE(reversed, -1.0f);
        EXPECT_LE(reversed, 1.0f);
    }
    // Equal bounds leave one possible result, so exact float comparison is right here.
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomSourceTest, SameSeedGivesTheSameSequenceAndSeedRestarts) {
    RandomSource a(12345);
    RandomSource b(12345);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) {
        const int value = a.Range(0, 1000);
        first.push_back(value);
        ASSERT_EQ(value, b.Range(0, 1000));
        ASSERT_EQ(a.Range(0.0f, 1.0f), b.Range(0.0f, 1.0f));
    }
    a.Seed(12345);
    EXPECT_EQ(a.seed(), 12345u);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(a.Range(0, 1000), first[static_cast<std::size_t>(i)]);
        // The result is dropped, but the draw is needed: the first pass took an int and then a
        // float each time, so leaving this out would shift every later int.
        a.Range(0.0f, 1.0f);
    }
}

// Replays of recorded games depend on these exact values: a change of the range mapping must be
// a deliberate one.
TEST(RandomSourceTest, SeedOneGivesThePinnedDraws) {
    // All the values below come from this one stream in this order. Adding, removing or moving a
    // call changes every expectation after it.
    RandomSource random(1);
    std::vector<int> digits;
    for (int i = 0; i < 5; ++i)
        digits.push_back(random.Range(0, 10));
    EXPECT_EQ(digits, (std::vector<int>{5, 9, 4, 8, 3}));
    EXPECT_FLOAT_EQ(random.Range(180.0f, 360.0f), 203.062393f);
    EXPECT_FLOAT_EQ(random.Range(180.0f, 360.0f), 234.419861f);
    EXPECT_FLOAT_EQ(random.Range(180.0f, 360.0f), 359.827301f);
    EXPECT_EQ(random.Range(kIntMin, kIntMax), -1517171889);
    EXPECT_EQ(random.Range(-5, 5), -3);
}

}  // namespace
}  // namespace cl
