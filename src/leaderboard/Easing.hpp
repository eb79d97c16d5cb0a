// SPDX-License-Identifier: MIT
// Easing: the value curves of the leaderboard's own small animation package (TwAnimation).
#pragma once

namespace cl {

struct Easing {
    // The linear curve: elapsedTime * max / duration + min, where max is the change of the value,
    // not its end. Times in seconds. A duration of 0 or less gives the end value, min + max, since
    // such an animation is over as soon as it starts.
    static float LinearEaseInOut(float elapsedTime, float min, float max, float duration);
};

}  // namespace cl
