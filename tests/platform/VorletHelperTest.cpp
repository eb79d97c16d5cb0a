// SPDX-License-Identifier: MIT
// 64-bit floats kept as text in the store: the exact 17-digit text, a parse that refuses what it
// cannot read, and a round trip that gives back every double bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <memory>
#include <random>

#include "platform/DataDirectory.hpp"
#include "platform/SqliteStore.hpp"
#include "platform/VorletHelper.hpp"

namespace cl {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(VorletHelperFormat, WritesSeventeenSignificantDigitsInTheGeneralForm) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {20.0, "20"},
        {0.0, "0"},
        {-0.0, "-0"},
        {0.1, "0.10000000000000001"},
        {1234.5, "1234.5"},
        {-5.25, "-5.25"},
        {1.0 / 3.0, "0.33333333333333331"},
        // Fixed form up to 17 digits before the point, scientific from 1e17 on.
        {1e16, "10000000000000000"},
        {1e17, "1E+17"},
        {123456789012345678.0, "1.2345678901234568E+17"},
        {1e300, "1.0000000000000001E+300"},
        // Fixed form down to 1e-4, scientific below, with at least two exponent digits.
        {0.0001, "0.0001"},
        {0.00011, "0.00011"},
        {0.00001, "1.0000000000000001E-05"},
        {2.5e-5, "2.5000000000000001E-05"},
        {5e-324, "4.9406564584124654E-324"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {kInfinity, "Infinity"},
        {-kInfinity, "-Infinity"},
        {std::nan(""), "NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VorletHelper::FormatG17(c.value), c.text);
}

TEST(VorletHelperParse, ReadsPlainDecimalNumbersOnly) {
    const struct {
        const char* text;
        double value;
    } accepted[] = {
        {"20", 20.0},
        {"-20", -20.0},
        {"+1.5", 1.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"1E+17", 1e17},
        {"1e-5", 1e-5},
        {"120", 120.0},
        {"0.10000000000000001", 0.1},
        {"Infinity", kInfinity},
        {"-Infinity", -kInfinity},
    };
    for (const auto& c : accepted) {
        const std::optional<double> parsed = VorletHelper::ParseDouble(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.value) << c.text;
    }
    EXPECT_TRUE(std::isnan(VorletHelper::ParseDouble("NaN").value_or(0.0)));

    // Anything a locale, a hand edit or a damaged file could leave behind.
    const char* refused[] = {"",    "-",   "abc",   "1,5",   "1 000", " 1",   "1 ",
                             "1e",  "e5",  ".",     "--1",   "+-1",   "0x10", "1.2.3",
                             "inf", "nan", "1e400", "12abc", "1e+"};
    for (const char* text : refused)
        EXPECT_FALSE(VorletHelper::ParseDouble(text).has_value()) << '"' << text << '"';
}

TEST(VorletHelperParse, EveryWrittenTextReadsBackToTheSameBits) {
    std::mt19937_64 bits(20240601);
    int checked = 0;
    while (checked < 20000) {
        const double value = std::bit_cast<double>(bits());
        if (std::isnan(value)) continue;
        ++checked;
        const std::string text = VorletHelper::FormatG17(value);
        const std::optional<double> back = VorletHelper::ParseDouble(text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(value)) << text;
    }
    // Balances a player actually has: whole numbers and cents.
    for (int cents = -100000; cents <= 100000; cents += 7) {
        const double value = cents / 100.0;
        EXPECT_EQ(VorletHelper::ParseDouble(VorletHelper::FormatG17(value)), value);
    }
}

class VorletHelperStore : public ::testing::Test {
  protected:
    TemporaryDirectory dir{"chromalift-vorlet-test-"};
    std::unique_ptr<Store> store = SqliteStore::Open(dir.path(), std::cerr);
};

TEST_F(VorletHelperStore, KeepsTheValueAsItsTextAndReadsItBackExactly) {
    VorletHelper::StoreSetDouble(*store, "Currency", 0.1);
    EXPECT_EQ(store->GetString("Currency"), "0.10000000000000001");
    VorletHelper::StoreSetDouble(*store, "Currency", 123456.78);
    EXPECT_EQ(VorletHelper::StoreGetDouble(*store, "Currency", 0.0), 123456.78);

    // The value survives the store being closed and opened again.
    store.reset();
    store = SqliteStore::Open(dir.path(), std::cerr);
    EXPECT_EQ(VorletHelper::StoreGetDouble(*store, "Currency", 0.0), 123456.78);
}

TEST_F(VorletHelperStore, AbsentDashOrUnreadableTextGivesTheDefaultAndAnIntegerItsValue) {
    EXPECT_EQ(VorletHelper::StoreGetDouble(*store, "Currency", 7.0), 7.0);
    store->SetString("Currency", "-");
    EXPECT_EQ(VorletHelper::StoreGetDouble(*store, "Currency", 7.0), 7.0);
    store->SetString("Currency", "12,5");
    EXPECT_EQ(VorletHelper::StoreGetDouble(*store, "Currency", 7.0), 7.0);
    // A balance stored as an integer (an older build, a hand edit) is still the balance.
    store->SetInt("Currency", 99);
    EXPECT_EQ(VorletHelper::StoreGetDouble(*store, "Currency", 7.0), 99.0);
}

}  // namespace
}  // namespace cl
