// SPDX-License-Identifier: MIT
// FloatText: floating-point numbers to and from text the way std::to_chars and std::from_chars
// do it, built on the C library's correctly rounded printf and strtod in the "C" locale. The
// browser build's C++ library (that of the Emscripten release it is built with) lacks the
// floating-point charconv functions; compat/FloatCharconv.hpp puts these in their place there,
// and the desktop tests hold them to the real ones.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace cl::float_text {

inline std::to_chars_result Copy(char* first, char* last, const char* text) {
    const std::size_t size = std::strlen(text);
    if (static_cast<std::size_t>(last - first) < size) return {last, std::errc::value_too_large};
    std::memcpy(first, text, size);
    return {first + size, std::errc()};
}

// Text read at the precision of Number: a float read through a double could round twice.
template <typename Number>
inline Number ReadBack(const char* text, char** end = nullptr) {
    if constexpr (sizeof(Number) == sizeof(float)) {
        return std::strtof(text, end);
    } else {
        return static_cast<Number>(std::strtod(text, end));
    }
}

// The shortest round-trip form, fixed or scientific, whichever is shorter (fixed on a tie).
template <typename Number>
inline std::to_chars_result ShortestChars(char* first, char* last, Number value) {
    if (std::isnan(value)) return Copy(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return Copy(first, last, value < 0 ? "-inf" : "inf");
    // The fewest digits that read back as value, in each form.
    const double number = static_cast<double>(value);
    char scientific[64];
    char fixed[400];
    int digits = 1;
    for (; digits <= 17; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, number);
        if (ReadBack<Number>(scientific) == value) break;
    }
    int decimals = 0;
    for (; decimals < 340; ++decimals) {
        std::snprintf(fixed, sizeof fixed, "%.*f", decimals, number);
        if (ReadBack<Number>(fixed) == value) break;
    }
    return Copy(first, last, std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific);
}

inline std::to_chars_result FormatChars(char* first, char* last, double value,
                                        std::chars_format format, int precision) {
    char text[400];
    const char* pattern = format == std::chars_format::fixed        ? "%.*f"
                       : format == std::chars_format::scientific ? "%.*e"
                                                                 : "%.*g";
    std::snprintf(text, sizeof text, pattern, precision, value);
    return Copy(first, last, text);
}

template <typename Number>
inline std::from_chars_result ParseChars(const char* first, const char* last, Number& value) {
    // from_chars takes no white space and no '+'.
    if (first == last || *first == ' ' || *first == '+' || (*first >= '\t' && *first <= '\r'))
        return {first, std::errc::invalid_argument};
    // Read no further than an 'x': from_chars takes the "0" of "0x1p3" and stops there.
    std::string text(first, last);
    text = text.substr(0, text.find_first_of("xX"));
    char* end = nullptr;
    errno = 0;
    const Number parsed = ReadBack<Number>(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // Too big or too small for the type: the value is left as it was.
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

}  // namespace cl::float_text
