// SPDX-License-Identifier: MIT
#include "platform/VorletHelper.hpp"

#include <charconv>
#include <cmath>
#include <iostream>
#include <system_error>

#include "platform/Store.hpp"

namespace cl {

namespace {

// Stands for "no value" in the store: a key holding it reads as absent.
constexpr const char* kAbsent = "-";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The shape of a plain decimal number: sign, digits with at most one point (at least one digit),
// then an optional exponent with at least one digit. Nothing before or after.
bool IsDecimalNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == text.size();
}

}  // namespace

void VorletHelper::StoreSetDouble(Store& store, const std::string& key, double value) {
    store.SetString(key, FormatG17(value));
}

double VorletHelper::StoreGetDouble(Store& store, const std::string& key, double defaultValue) {
    const std::string text = store.GetString(key, kAbsent);
    if (text == kAbsent) return defaultValue;
    if (std::optional<double> value = ParseDouble(text)) return *value;
    // A damaged entry must not stop the game; the player starts from the default instead.
    std::cerr << "chromalift: stored \"" << key << "\" is not a number (\"" << text
              << "\"); reading it as absent\n";
    return defaultValue;
}

std::string VorletHelper::FormatG17(double value) {
    // The three values a decimal text cannot hold get words, which ParseDouble reads back.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    // The general form at 17 significant digits is exactly the scientific-below-1e-4 and
    // from-1e17 rule with trailing zeros dropped; to_chars is locale-free and correctly rounded.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::optional<double> VorletHelper::ParseDouble(std::string_view text) {
    if (text == "NaN") return std::nan("");
    if (text == "Infinity" || text == "+Infinity") return HUGE_VAL;
    if (text == "-Infinity") return -HUGE_VAL;
    if (!IsDecimalNumber(text)) return std::nullopt;

    // from_chars takes no leading '+'.
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Out of range (beyond the 64-bit float range): not a value we could have written.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace cl
