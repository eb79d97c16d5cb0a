// Floating-point to_chars and from_chars for the browser build, whose C++ library (that of the
// Emscripten release we build with) has only the integer ones. Included ahead of every browser
// source. Built on the C library's correctly rounded printf and strtod, in the "C" locale the
// browser build always runs in.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

namespace chromalift_detail {

inline to_chars_result Copy(char* first, char* last, const char* text) {
    const size_t size = strlen(text);
    if (static_cast<size_t>(last - first) < size) return {last, errc::value_too_large};
    memcpy(first, text, size);
    return {first + size, errc()};
}

// The shortest round-trip form, fixed or scientific, whichever is shorter (fixed on a tie).
template <typename Number>
inline to_chars_result ShortestChars(char* first, char* last, Number value) {
    if (std::isnan(value)) return Copy(first, last, signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return Copy(first, last, value < 0 ? "-inf" : "inf");
    // The fewest digits that read back as value, in each form.
    const double number = static_cast<double>(value);
    char scientific[64];
    char fixed[400];
    int digits = 1;
    for (; digits <= 17; ++digits) {
        snprintf(scientific, sizeof scientific, "%.*e", digits - 1, number);
        if (static_cast<Number>(strtod(scientific, nullptr)) == value) break;
    }
    int decimals = 0;
    for (; decimals < 340; ++decimals) {
        snprintf(fixed, sizeof fixed, "%.*f", decimals, number);
        if (static_cast<Number>(strtod(fixed, nullptr)) == value) break;
    }
    return Copy(first, last, strlen(fixed) <= strlen(scientific) ? fixed : scientific);
}

inline to_chars_result FormatChars(char* first, char* last, double value, chars_format format,
                                   int precision) {
    char text[400];
    const char* spec = format == chars_format::fixed        ? "%.*f"
                       : format == chars_format::scientific ? "%.*e"
                                                            : "%.*g";
    snprintf(text, sizeof text, spec, precision, value);
    return Copy(first, last, text);
}

template <typename Number>
inline from_chars_result ParseChars(const char* first, const char* last, Number& value) {
    // from_chars takes no white space, no '+', no hexadecimal: only what it would read.
    if (first == last || *first == ' ' || *first == '+' || (*first >= '\t' && *first <= '\r'))
        return {first, errc::invalid_argument};
    const string text(first, last);
    if (text.find_first_of("xX") != string::npos) return {first, errc::invalid_argument};
    char* end = nullptr;
    const double parsed = strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const Number result = static_cast<Number>(parsed);
    if (std::isinf(result) && !std::isinf(parsed))
        return {first + (end - text.c_str()), errc::result_out_of_range};
    value = result;
    return {first + (end - text.c_str()), errc()};
}

}  // namespace chromalift_detail

inline to_chars_result to_chars(char* first, char* last, float value) {
    return chromalift_detail::ShortestChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return chromalift_detail::ShortestChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    return chromalift_detail::FormatChars(first, last, value, format, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return chromalift_detail::ParseChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return chromalift_detail::ParseChars(first, last, value);
}

}  // namespace std
