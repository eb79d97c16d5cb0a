// SPDX-License-Identifier: MIT
#include "leaderboard/Easing.hpp"

namespace cl {

// Adds the elapsed share of max to min: 10 and 20 give 20 halfway.
float Easing::LinearEaseInOut(float elapsedTime, float min, float max, float duration) {
    if (!(duration > 0.0f)) return min + max;
    return elapsedTime * max / duration + min;
}

}  // namespace cl
