// SPDX-License-Identifier: MIT
// Float-to-integer conversion as the game's rules use it: toward zero, and pinned to the ends of
// the 32-bit range instead of overflowing (a value that is not a number gives 0).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace cl {

// Call wherever a rule truncates a float (32- or 64-bit) to a 32-bit integer.
inline std::int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    if (value <= kMin) return std::numeric_limits<std::int32_t>::min();
    if (value >= kMax) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

}  // namespace cl
