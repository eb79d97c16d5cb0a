// SPDX-License-Identifier: MIT
#include "platform/Easing.hpp"

#include <cmath>
#include <numbers>

namespace cl {

namespace {

// Maps a time fraction to eased progress with closed formulas that share no state. Evaluate
// settles both ends first, so its switch sees only t strictly between 0 and 1, and the other two
// bounces mirror and halve this one curve.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        // Moves t to the centre of this arc, so the arcs meet at 1: at t = 2/2.75 the square term
        // gives 0.25, plus 0.75.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Pow5(float x) {
    return x * x * x * x * x;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are returned as constants: the formulas below are only nearly exact there, and a
    // NaN time counts as the start.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InSine:
            return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * pi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1.0f) / 2.0f;
        case Ease::InQuint:
            return Pow5(t);
        case Ease::OutQuint:
            return 1.0f - Pow5(1.0f - t);
        case Ease::InOutQuint:
            // The halves meet at t = 0.5, where 16 * 0.5^5 = 0.5.
            return t < 0.5f ? 16.0f * Pow5(t) : 1.0f - 16.0f * Pow5(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            // u runs from -1 to 0; at t = 0.5 the result is about 1.088, past the end value.
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    // Reached only by a value outside the enumerators, which then moves linearly.
    return t;
}

float Easing::LinearEaseInOut(float elapsedTime, float min, float max, float duration) {
    // Written as a negation so that a NaN duration also gives the end value.
    if (!(duration > 0.0f)) return min + max;
    return elapsedTime * max / duration + min;
}

}  // namespace cl
