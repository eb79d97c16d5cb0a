// SPDX-License-Identifier: MIT
#include "editor/GoalChoice.hpp"

#include <algorithm>

namespace cl {
namespace {

constexpr int kFirstColourCode = 11;  // red; the colours of a level are the codes from here
constexpr int kColourCodes = 8;
constexpr int kNewGoalCount = 10;

}  // namespace

Levels::Order NewGoalFor(const Levels::Level& level) {
    const int colours = std::clamp(level.typeCount, 0, kColourCodes);
    for (int code = kFirstColourCode; code < kFirstColourCode + colours; ++code) {
        const bool named = std::any_of(level.orders.begin(), level.orders.end(),
                                       [code](const Levels::Order& o) { return o.type == code; });
        if (!named) return {code, kNewGoalCount};
    }
    return {kFirstColourCode, kNewGoalCount};
}

}  // namespace cl
