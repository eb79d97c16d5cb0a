// SPDX-License-Identifier: MIT
// Numbers kept as text and shown short: every finite double written by FormatG17 reads back bit
// for bit; NaN writes "NaN" and reads back as a NaN, the infinities write "Infinity" and
// "-Infinity" and read back as themselves. Any text ParseDouble accepts writes back to a text
// that reads as the same value, and the short form never crashes or runs long.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "economy/CurrencyManager.hpp"
#include "platform/VorletHelper.hpp"

namespace {

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void CheckRoundTrip(double value) {
    const std::string text = cl::VorletHelper::FormatG17(value);
    const std::optional<double> back = cl::VorletHelper::ParseDouble(text);
    if (!back) std::abort();
    if (std::isnan(value)) {
        if (text != "NaN" || !std::isnan(*back)) std::abort();
    } else if (!SameBits(value, *back)) {
        std::abort();
    }
    if (cl::CountToStr(value, "").size() > 32 || cl::CountToStr(value, "$").size() > 33)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= sizeof(double)) {
        double value = 0.0;
        std::memcpy(&value, data, sizeof value);
        CheckRoundTrip(value);
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<double> parsed = cl::VorletHelper::ParseDouble(text))
        CheckRoundTrip(*parsed);
    return 0;
}
