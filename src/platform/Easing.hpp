// SPDX-License-Identifier: MIT
// Easing curves: how a tween's progress in time maps to progress in value.
#pragma once

namespace cl {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    InQuint,
    OutQuint,
    InOutQuint,
    OutBounce,
    InBounce,
    InOutBounce,
    OutBack
};

// The curve a tween uses unless it names one: quick to start, gentle to land.
constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress at time fraction t, t clamped to [0, 1]. Exactly 0 at t = 0 and exactly 1
// at t = 1, so a finished tween lands on its end value; OutBack overshoots 1 in between.
float Evaluate(Ease ease, float t);

// The curve of TwAnimation's values, in the leaderboard's own terms.
struct Easing {
    // The linear curve: elapsedTime * max / duration + min, where max is the change of the value,
    // not its end. Times in seconds. A duration of 0 or less gives the end value, min + max, since
    // such an animation is over as soon as it starts.
    static float LinearEaseInOut(float elapsedTime, float min, float max, float duration);
};

}  // namespace cl
