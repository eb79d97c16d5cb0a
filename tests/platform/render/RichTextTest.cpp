// SPDX-License-Identifier: MIT
// Colour tags of labels: which runs get which colour, and what is shown as written.
#include <gtest/gtest.h>

#include "platform/render/RichText.hpp"

namespace cl {
namespace {

const glm::vec4 kRed(1, 0, 0, 1);
const glm::vec4 kGreen(0, 128.0f / 255.0f, 0, 1);

struct Case {
    const char* text;
    std::vector<RichSpan> spans;
};

TEST(RichTextTest, TagsSplitTextIntoColouredRuns) {
    const Case cases[] = {
        {"plain", {{"plain", std::nullopt}}},
        {"<color=#ff0000>A</color>B", {{"A", kRed}, {"B", std::nullopt}}},
        {"Complete your <color=green>goals</color>\nin <color=green>move limit!",
         {{"Complete your ", std::nullopt},
          {"goals", kGreen},
          {"\nin ", std::nullopt},
          {"move limit!", kGreen}}},  // the second tag is never closed: it colours to the end
        {"a<color=red>b<color=green>c</color>d</color>e",
         {{"a", std::nullopt}, {"b", kRed}, {"c", kGreen}, {"d", kRed}, {"e", std::nullopt}}},
        {"<COLOR=\"RED\">x</Color>", {{"x", kRed}}},
        {"<b>bold</b> <i>it</i><size=40>big</size>", {{"bold itbig", std::nullopt}}},
        {"1 < 2 <nope> </color> <color=nocolour>",
         {{"1 < 2 <nope> </color> <color=nocolour>", std::nullopt}}},
        {"<color=red></color>", {}},
        // Longer than any known tag between its brackets: shown as written.
        {"<size=0000000000000000000000000000000000000000000000000000000000000>x",
         {{"<size=0000000000000000000000000000000000000000000000000000000000000>x", std::nullopt}}},
    };
    for (const Case& c : cases) {
        const std::vector<RichSpan> spans = ParseRichText(c.text);
        ASSERT_EQ(spans.size(), c.spans.size()) << c.text;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].text, c.spans[i].text) << c.text;
            EXPECT_EQ(spans[i].color, c.spans[i].color) << c.text << " run " << i;
        }
    }
}

TEST(RichTextTest, ALabelFullOfOpeningBracketsIsShownAsWritten) {
    // 256 KB of '<' and one '>' at the end: every bracket looks for its tag's end. This returns
    // in milliseconds; the reader's speed is measured in bench/RichTextBench.cpp.
    const std::string text = std::string(256 * 1024, '<') + "<color=red>x";
    const std::vector<RichSpan> spans = ParseRichText(text);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].text, std::string(256 * 1024, '<'));
    EXPECT_EQ(spans[1].text, "x");
    EXPECT_EQ(spans[1].color, kRed);
}

TEST(RichTextTest, ColourValuesByNameAndHex) {
    EXPECT_EQ(ParseRichColor("#00ff00"), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(ParseRichColor("#0000FF80"), glm::vec4(0, 0, 1, 128.0f / 255.0f));
    EXPECT_EQ(ParseRichColor("#f00"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(ParseRichColor("yellow"), glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(ParseRichColor("#12345"), std::nullopt);
    EXPECT_EQ(ParseRichColor("#gg0000"), std::nullopt);
    EXPECT_EQ(ParseRichColor(""), std::nullopt);
}

}  // namespace
}  // namespace cl
