// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/DesignText.hpp"

namespace cl {
namespace {

using Rows = std::vector<std::vector<int>>;

Rows ToRows(const CellGrid& grid) {
    Rows rows(static_cast<std::size_t>(grid.rows()));
    for (int i = 0; i < grid.rows(); ++i) {
        for (int j = 0; j < grid.columns(); ++j)
            rows[i].push_back(grid(i, j));
    }
    return rows;
}

struct GoodCase {
    const char* text;
    Rows grid;  // the listed rows and the closed row below them
};

void PrintTo(const GoodCase& c, std::ostream* out) {
    *out << c.text;
}

class DesignTextReads : public ::testing::TestWithParam<GoodCase> {};

TEST_P(DesignTextReads, IntoTheGridWithAClosedRowBelow) {
    const GoodCase& c = GetParam();
    const ReadArrayResult result = ReadArray(c.text);
    ASSERT_TRUE(result) << result.error.message;
    EXPECT_EQ(ToRows(*result.grid), c.grid);

    const glm::vec2 size = GetArrayLength(c.text);
    EXPECT_EQ(size.x, static_cast<float>(result.grid->columns()));
    EXPECT_EQ(size.y, static_cast<float>(result.grid->rows()));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DesignTextReads,
    ::testing::Values(GoodCase{"{{1, 1}, {0, 2}}", {{1, 1}, {0, 2}, {0, 0}}},
                      GoodCase{"{{1, 2, 1}}", {{1, 2, 1}, {0, 0, 0}}},
                      // A short row keeps closed cells on its right.
                      GoodCase{"{{1, 1, 1}, {2}}", {{1, 1, 1}, {2, 0, 0}, {0, 0, 0}}},
                      GoodCase{"{{1,1},{0,2}}", {{1, 1}, {0, 2}, {0, 0}}},
                      // Codes 5 to 9 are kept as they are; the board reads them like 1.
                      GoodCase{"{{7, 9}, {3, 4}}", {{7, 9}, {3, 4}, {0, 0}}},
                      // The first character is skipped whatever it is.
                      GoodCase{"x{1, 2}}", {{1, 2}}}, GoodCase{"{}", {{0}}}));

TEST(DesignText, GetArrayLengthCountsWhateverTheTextHolds) {
    // Counting never fails: the reader decides whether the text is usable.
    EXPECT_EQ(GetArrayLength("{{1, 2, 3}, {4}}"), glm::vec2(3.0f, 3.0f));
    EXPECT_EQ(GetArrayLength("no braces, at all"), glm::vec2(2.0f, 0.0f));
    EXPECT_EQ(GetArrayLength(""), glm::vec2(1.0f, 0.0f));
}

struct BadCase {
    std::string text;
    std::size_t position;  // byte index of the character blamed
    const char* expected;  // part of the message
};

void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.text.substr(0, 80);
}

class DesignTextRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(DesignTextRefuses, NamingTheCharacterAndWhatWasExpected) {
    const BadCase& c = GetParam();
    const ReadArrayResult result = ReadArray(c.text);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error.position, c.position);
    EXPECT_NE(result.error.message.find(c.expected), std::string::npos) << result.error.message;
}

std::string Repeated(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DesignTextRefuses,
    ::testing::Values(BadCase{"", 0, "empty"}, BadCase{"{{1, x}}", 5, "expected a digit"},
                      BadCase{"{{1, 1},\n{2, 2}}", 8, "a line break"},
                      BadCase{"{{1, -1}}", 5, "'-'"},
                      BadCase{"{{1, 1}, {1, 1, 1}}", 16, "past the 2 column"},
                      BadCase{"{1, {2}}", 1, "expected \"{\""},
                      // After a "}" the column restarts at 0 outside any row; past the first row's
                      // width the code would be written outside the grid.
                      BadCase{"{{1}, 2, 2}", 9, "outside any row"}, BadCase{"1, 2", 0, "no \"{\""},
                      BadCase{"{{1" + Repeated(", 1", 64) + "}}", 3 + 63 * 3, "more than 64 codes"},
                      BadCase{"{" + Repeated("{1}", 64) + "}", 1 + 63 * 3, "more than 63 rows"},
                      BadCase{std::string("{{1, \xC3\xA9}}"), 5, "byte 0xC3"}));

TEST(DesignText, LargestAllowedGridReads) {
    const std::string row = "{1" + Repeated(", 1", 63) + "}";
    std::string text = "{" + row;
    for (int i = 1; i < 63; ++i)
        text += ", " + row;
    text += "}";
    const ReadArrayResult result = ReadArray(text);
    ASSERT_TRUE(result) << result.error.message;
    EXPECT_EQ(result.grid->rows(), kMaxGridRows);
    EXPECT_EQ(result.grid->columns(), kMaxGridColumns);
}

}  // namespace
}  // namespace cl
