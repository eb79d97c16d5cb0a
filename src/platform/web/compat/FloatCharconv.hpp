// SPDX-License-Identifier: MIT
// Floating-point to_chars and from_chars for the browser build, whose C++ library (that of the
// Emscripten release we build with) has only the integer ones. Included ahead of every browser
// source; the work is FloatText's.
#pragma once

#include "FloatText.hpp"

namespace std {

inline to_chars_result to_chars(char* first, char* last, float value) {
    return cl::float_text::ShortestChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return cl::float_text::ShortestChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    return cl::float_text::FormatChars(first, last, value, format, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return cl::float_text::ParseChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return cl::float_text::ParseChars(first, last, value);
}

}  // namespace std
