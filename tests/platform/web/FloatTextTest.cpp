// SPDX-License-Identifier: MIT
// The browser build's floating-point charconv stand-in, held to the real std::to_chars and
// std::from_chars of the desktop's library: the currency's stored text and the analytics numbers
// must be the same on both.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/web/compat/FloatText.hpp"

namespace cl {
namespace {

// Runs the same numbers and strings through float_text and through the standard library and
// requires identical results, so the library supplies the expected answers. The two helpers Real
// and Ours write a number in its shortest form, and the first test compares their strings for
// chosen, random and money-like values. The other tests call both sides directly, one for 17-digit
// general text and one for reading, where error code, stopping point and value must agree.
template <typename Number>
std::string Real(Number value) {
    char text[128];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

template <typename Number>
std::string Ours(Number value) {
    char text[128];
    const auto result = float_text::ShortestChars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Copies the raw bytes, so Bits must be as wide as Number: 64 bits for a double, 32 for a float.
template <typename Number, typename Bits>
Number FromBits(Bits bits) {
    Number value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(FloatTextTest, ShortestFormMatchesTheLibraryForFloatsAndDoubles) {
    // The fixed seed repeats the same sequence, so a failing k can be reproduced.
    std::mt19937_64 bits(7);
    const std::vector<double> doubles = {0.0,
                                         -0.0,
                                         1.0,
                                         0.1,
                                         20.0,
                                         1e20,
                                         1e21,
                                         1e-7,
                                         123456789.0,
                                         5e-324,
                                         1.7976931348623157e308,
                                         0.3 + 0.6};
    for (double value : doubles)
        EXPECT_EQ(Ours(value), Real(value));
    // 16777217 is 2^24 + 1, which a float cannot hold, so it is written as the 16777216 it rounds
    // to.
    for (float value : {0.1f, 40.0f, 1e-10f, 3.4028235e38f, 1e-45f, 16777217.0f})
        EXPECT_EQ(Ours(value), Real(value));
    for (int k = 0; k < 3000; ++k) {
        const double d = FromBits<double>(bits());
        const float f = FromBits<float>(static_cast<std::uint32_t>(bits()));
        // Random bits can form an infinity or a NaN; those are left out of the comparison.
        if (std::isfinite(d)) {
            ASSERT_EQ(Ours(d), Real(d)) << k;
        }
        if (std::isfinite(f)) {
            ASSERT_EQ(Ours(f), Real(f)) << k;
        }
        // Game-sized numbers: balances, seconds.
        const double small = static_cast<double>(bits() % 1000000) / 100.0;
        ASSERT_EQ(Ours(small), Real(small));
    }
}

TEST(FloatTextTest, SeventeenDigitsInGeneralFormMatchTheLibrary) {
    for (double value : {0.0, 20.0, 0.1, 1e17, 1e-5, 12345.678, 1e300, -2.5}) {
        char ours[64], real[64];
        const auto a = float_text::FormatChars(ours, ours + sizeof ours, value,
                                               std::chars_format::general, 17);
        const auto b =
            std::to_chars(real, real + sizeof real, value, std::chars_format::general, 17);
        // The output has no terminating zero, so the string ends at the returned pointer.
        EXPECT_EQ(std::string(ours, a.ptr), std::string(real, b.ptr));
    }
}

TEST(FloatTextTest, ReadingAgreesWithTheLibraryOnWhatItTakesAndRefuses) {
    for (const std::string& text :
         std::vector<std::string>{"20", "0.1", "-0", "1e5", "1.5abc", "nan", "inf", "+1", " 1",
                                  "0x1p3", "", "abc", "1e400", "1e-400", ".5", "5."}) {
        double ours = -7.0, real = -7.0;
        const auto a = float_text::ParseChars(text.data(), text.data() + text.size(), ours);
        const auto b = std::from_chars(text.data(), text.data() + text.size(), real);
        EXPECT_EQ(a.ec, b.ec) << text;
        // Compares how much was consumed: "1.5abc" stops after 3 characters, and "0x1p3" after the
        // leading 0.
        EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << text;
        // A NaN is unequal even to itself, so "nan" is checked by error code and length alone.
        if (a.ec == std::errc() && !std::isnan(real)) {
            EXPECT_EQ(ours, real) << text;
        }
    }
}

}  // namespace
}  // namespace cl
