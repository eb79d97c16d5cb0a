// SPDX-License-Identifier: MIT
#include "leaderboard/Counter.hpp"

#include <cmath>
#include <limits>

#include "platform/TwAnimation.hpp"
#include "platform/ui/Text.hpp"

namespace cl {
namespace {

// The largest int not above x; values beyond the int range pin to its ends.
int FloorToInt(float x) {
    const double floored = std::floor(static_cast<double>(x));
    if (std::isnan(floored)) return 0;
    if (floored <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (floored >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(floored);
}

}  // namespace

void Counter::SetCountQuiet(int value) {
    // A count still running would overwrite the quiet value on its next frame.
    TwAnimation::Stop(*this);
    _value = value;
    _animatedValue = value;
    UpdateLabel();
}

void Counter::SetCount(int value) {
    _value = value;
    const float target = static_cast<float>(value);
    TwAnimation::Value(*this, static_cast<float>(_animatedValue), target,
                       [this, value, target](float x) {
                           // Large values do not survive the trip through a float exactly; the end
                           // of the count shows the target itself.
                           _animatedValue = x == target ? value : FloorToInt(x);
                           UpdateLabel();
                       },
                       _duration, 0.0f, {});
}

void Counter::UpdateLabel() {
    Text* text = label.Get();
    if (!text) return;
    static constexpr std::string_view kPlaceholder = "{0}";
    const std::string number = std::to_string(_animatedValue);
    std::string shown;
    std::string::size_type from = 0;
    for (;;) {
        const std::string::size_type at = format.find(kPlaceholder, from);
        if (at == std::string::npos) break;
        shown.append(format, from, at - from);
        shown += number;
        from = at + kPlaceholder.size();
    }
    shown.append(format, from, std::string::npos);
    text->text = std::move(shown);
}

}  // namespace cl
