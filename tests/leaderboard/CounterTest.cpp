// SPDX-License-Identifier: MIT
// The integer counter: counts show whole numbers rounded down, land exactly on the target, and a
// quiet set stops a count in progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "leaderboard/Counter.hpp"
#include "platform/Engine.hpp"
#include "platform/Scene.hpp"
#include "platform/TwAnimation.hpp"
#include "platform/ui/Text.hpp"

namespace cl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class CounterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.SetSceneList({[](Scene&) {}});
        engine.LoadScene(0);
        GameObject& object = engine.scene().CreateObject("counter");
        label = &object.AddComponent<Text>();
        counter = &object.AddComponent<Counter>();
        counter->label = Ref<Text>(label);
    }
    // The label in every frame until the count is over, the frame that ends it included.
    std::vector<std::string> CountFrames() {
        std::vector<std::string> shown;
        for (int i = 0; i < 600 && TwAnimation::IsAnimating(*counter); ++i) {
            engine.Step(kFrame);
            shown.push_back(label->text);
        }
        return shown;
    }

    Engine engine;
    Text* label = nullptr;
    Counter* counter = nullptr;
};

TEST_F(CounterTest, CountingUpShowsTheTargetOnlyInItsLastFrame) {
    counter->SetCountQuiet(0);
    counter->SetDuration(1.0f);
    counter->SetCount(57);
    EXPECT_EQ(counter->GetCount(), 57) << "the target is known at once";
    const std::vector<std::string> shown = CountFrames();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front(), "0");
    EXPECT_EQ(shown.back(), "57");
    EXPECT_EQ(shown[shown.size() - 2], "56");
    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
        EXPECT_NE(shown[i], "57") << "frame " << i;
}

TEST_F(CounterTest, CountingDownShowsTheValueRoundedDown) {
    counter->SetCountQuiet(10);
    counter->SetDuration(1.0f);
    counter->SetCount(7);
    const std::vector<std::string> shown = CountFrames();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front(), "10");
    // 7 shows once the running value drops below 8, two thirds of the way, not only at the end.
    std::size_t firstSeven = 0;
    while (firstSeven < shown.size() && shown[firstSeven] != "7")
        ++firstSeven;
    EXPECT_LT(firstSeven, shown.size() - 10);
    EXPECT_GT(firstSeven, shown.size() / 2);
    EXPECT_EQ(shown.back(), "7");
}

TEST_F(CounterTest, TheFormatTakesTheShownValueAtEveryPlaceholder) {
    struct Case {
        std::string format;
        int value;
        std::string expected;
    };
    const Case cases[] = {
        {"{0}", 42, "42"},
        {"#{0}", -3, "#-3"},
        {"{0} of {0}", 5, "5 of 5"},
        {"no number", 9, "no number"},
    };
    for (const Case& c : cases) {
        counter->format = c.format;
        counter->SetCountQuiet(c.value);
        EXPECT_EQ(label->text, c.expected);
    }
}

TEST_F(CounterTest, AQuietSetStopsARunningCount) {
    counter->SetCountQuiet(0);
    counter->SetCount(100);
    engine.Step(kFrame);
    engine.Step(kFrame);
    counter->SetCountQuiet(5);
    for (int i = 0; i < 90; ++i)
        engine.Step(kFrame);
    EXPECT_EQ(label->text, "5");
    EXPECT_EQ(counter->GetCount(), 5);
}

}  // namespace
}  // namespace cl
