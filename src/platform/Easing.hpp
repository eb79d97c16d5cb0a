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

}  // namespace cl
