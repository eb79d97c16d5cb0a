// SPDX-License-Identifier: MIT
// "Add goal" starts with a colour in play that no goal asks for yet.
#include <gtest/gtest.h>

#include "editor/GoalChoice.hpp"

namespace cl {
namespace {

// Each row builds a level in memory and asks NewGoalFor for one goal, so no scene or level file is
// needed.
TEST(GoalChoice, ANewGoalTakesTheFirstColourInPlayNoGoalNames) {
    struct Case {
        const char* what;
        int typeCount;
        std::vector<Levels::Order> orders;
        int expected;
    };
    // Colour types count up from 11, so a typeCount of 4 puts 11 to 14 in play; with 11 and 13
    // taken, the first gap is 12. With none free, or a typeCount of 0, the answer falls back to
    // 11.
    const Case cases[] = {
        {"no goals yet: red", 4, {}, 11},
        {"red taken: yellow", 4, {{11, 25}}, 12},
        {"a brick goal takes no colour", 4, {{11, 25}, {20, 2}}, 12},
        {"the first gap", 4, {{11, 5}, {13, 5}}, 12},
        {"every colour in play taken: red again", 2, {{11, 5}, {12, 5}}, 11},
        {"a colour outside the level's does not count", 2, {{11, 5}, {15, 5}}, 12},
        {"no colours yet: red", 0, {}, 11},
    };
    for (const Case& c : cases) {
        Levels::Level level{20, c.typeCount, c.orders, "{{1, 2}}"};
        const Levels::Order order = NewGoalFor(level);
        EXPECT_EQ(order.type, c.expected) << c.what;
        EXPECT_EQ(order.count, 10) << c.what;
    }
}

}  // namespace
}  // namespace cl
