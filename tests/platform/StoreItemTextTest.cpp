// SPDX-License-Identifier: MIT
// A store entry as the browser keeps it, a string: every key and value must come back exactly,
// and anything else must be refused rather than read as some other value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/StoreItemText.hpp"

namespace cl {
namespace {

// Turns store entries into text and back, and checks that type, value and key survive unchanged
// while malformed text yields no entry. The three builders fill in the key, the type and the one
// field that belongs to it, leaving the other fields at their defaults. The round trip compares
// all the value fields, so a decoder that wrote into the wrong one would be noticed.
Store::Entry Int(int value) {
    Store::Entry e;
    e.key = "k";
    e.type = Store::Entry::Type::Int;
    e.intValue = value;
    return e;
}

Store::Entry Float(float value) {
    Store::Entry e;
    e.key = "k";
    e.type = Store::Entry::Type::Float;
    e.floatValue = value;
    return e;
}

Store::Entry Text(std::string value) {
    Store::Entry e;
    e.key = "k";
    e.type = Store::Entry::Type::Text;
    e.text = std::move(value);
    return e;
}

// Comparing bits tells -0.0 from 0.0 and lets a NaN match itself, neither of which == on floats
// does.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(StoreItemTextTest, EveryValueComesBackWithItsTypeAndExactBits) {
    std::string allBytes;
    // The counter is an int because a char could not reach 256 and the loop would not end. The
    // string includes the zero byte.
    for (int b = 0; b < 256; ++b)
        allBytes += static_cast<char>(b);
    const std::vector<Store::Entry> entries = {
        Int(0),
        Int(-1),
        Int(std::numeric_limits<int>::min()),
        Int(std::numeric_limits<int>::max()),
        Float(0.1f),
        Float(-0.0f),
        Float(std::numeric_limits<float>::denorm_min()),
        Float(std::numeric_limits<float>::infinity()),
        Float(std::nanf("")),
        Text(""),
        Text("1234.5"),
        Text("tab\there\nline % 100%"),
        Text(allBytes),
    };
    for (const Store::Entry& entry : entries) {
        const std::string stored = StoreItemText::EncodeValue(entry);
        // The lower bound also rules out the space, and bytes from 0x80 up fail whether char is
        // signed or not.
        for (const char c : stored)
            ASSERT_TRUE(c > 0x20 && c < 0x7f) << "stored text must be plain printable ASCII";
        const auto back = StoreItemText::DecodeValue(entry.key, stored);
        // An ASSERT, because the lines below dereference the result.
        ASSERT_TRUE(back.has_value()) << stored;
        EXPECT_EQ(back->type, entry.type) << stored;
        EXPECT_EQ(back->intValue, entry.intValue);
        EXPECT_EQ(Bits(back->floatValue), Bits(entry.floatValue)) << stored;
        EXPECT_EQ(back->text, entry.text);
    }
}

TEST(StoreItemTextTest, KeysOfAnyBytesRoundTripAndStayPrintable) {
    // The key with a zero byte is given its length of 3; built from the literal alone it would
    // stop after the first byte.
    for (const std::string& key :
         {std::string("Level_ID"), std::string("quillane.player.rank"), std::string("with space"),
          std::string("50%"), std::string("\xff\x00\x7f", 3), std::string("\t")}) {
        const std::string escaped = StoreItemText::Escape(key);
        EXPECT_EQ(escaped.find_first_of(" \t\n"), std::string::npos) << escaped;
        EXPECT_EQ(StoreItemText::Unescape(escaped), key);
    }
    EXPECT_EQ(StoreItemText::Escape("Level_ID"), "Level_ID");  // what a player sees in devtools
}

TEST(StoreItemTextTest, ValuesThatAreNotOneOfTheFormsAreRefused) {
    // Among these are a number too large for an int, text left over after a valid number, and
    // escapes that are cut short or not hexadecimal.
    for (const char* stored : {"", "x1", "i", "i1.5", "i 1", "i99999999999", "i1x", "f", "fzz",
                               "f123456789", "t%", "t%4", "t%G0", "12", "yes"}) {
        EXPECT_FALSE(StoreItemText::DecodeValue("k", stored).has_value()) << stored;
    }
}

}  // namespace
}  // namespace cl
