// SPDX-License-Identifier: MIT
// The group search that decides what blasts and what the drag preview shows: membership and, as
// much, the order of discovery (blast order, particle timing and the bomb cell follow from it).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

using enum BlockType;

// A board built from a design text whose kinds the test then sets cell by cell from a picture:
// R Y G B colours, X a brick, o a bomb, '#' a closed cell, '.' an emptied cell, a lower-case
// colour a picker cell of that colour.
class MatchBoard : public ::testing::Test {
  protected:
    void Build(const std::vector<std::string>& picture) {
        play = std::make_unique<PlayHarness>(
            PlayHarness::Playing(PlayHarness::MakeLevel(PlayHarness::DesignFor(picture))));
        play->Load();
        play->Step();
        play->Paint(picture);
        play->Step();  // emptied cells read as empty from here
    }

    void Paint(int i, int j, char c) {
        std::vector<std::string> one(static_cast<std::size_t>(i) + 1);
        one[static_cast<std::size_t>(i)] = std::string(static_cast<std::size_t>(j), ' ') + c;
        play->Paint(one);
    }

    // The group of (i, j) as "i,j" entries in discovery order.
    std::vector<std::string> Group(int i, int j) {
        GridItemList marked;
        play->grid()->CheckMerge(*play->Cell(i, j), marked, false, nullptr);
        return Names(marked);
    }

    static std::vector<std::string> Names(const GridItemList& cells) {
        std::vector<std::string> names;
        for (const GridItem* cell : cells)
            names.push_back(std::to_string(cell->i) + "," + std::to_string(cell->j));
        return names;
    }

    std::unique_ptr<PlayHarness> play;
};

TEST_F(MatchBoard, VisitsAboveBelowLeftRightDepthFirst) {
    Build({"RRR", "RYR", "RRR"});
    // From (1, 0): above first, then from (0, 0) right along the top, down the right side and
    // back along the bottom, so (2, 0), right below the start, comes last.
    EXPECT_EQ(Group(1, 0),
              (std::vector<std::string>{"1,0", "0,0", "0,1", "0,2", "1,2", "2,2", "2,1", "2,0"}));
}

TEST_F(MatchBoard, MembershipCases) {
    Build({"RRRRR#Y", "#####Y#", "RXR#Y#Y", "XRX#G##", "RXR#r#B", "##RRR##"});
    struct Case {
        int i, j;
        std::size_t cells;
        int size;
        const char* why;
    };
    const Case cases[] = {
        {0, 0, 5, 5, "five in a row"},
        {0, 6, 1, 1, "corners never connect"},
        {1, 5, 1, 1, "corners never connect"},
        {3, 1, 5, 1, "a red ringed by bricks: itself and the four bricks"},
        {2, 0, 3, 1, "a brick stops the spread"},
        {3, 0, 1, 0, "a search from a brick is that brick alone"},
        {5, 2, 6, 4, "the red picker above the row never joins; the bricks it touches do"},
        {4, 6, 1, 1, "the last row and column stay inside the board"},
    };
    for (const Case& c : cases) {
        GridItemList marked;
        play->grid()->CheckMerge(*play->Cell(c.i, c.j), marked, false, nullptr);
        EXPECT_EQ(marked.size(), c.cells) << c.why;
        EXPECT_EQ(GridManager::GroupSize(marked), c.size) << c.why;
    }
}

TEST_F(MatchBoard, BrickTouchingTwoGroupsBelongsToBoth) {
    Build({"RXR"});
    EXPECT_EQ(Group(0, 0), (std::vector<std::string>{"0,0", "0,1"}));
    EXPECT_EQ(Group(0, 2), (std::vector<std::string>{"0,2", "0,1"}));
}

TEST_F(MatchBoard, EmptiedAndClosedCellsBreakTheGroupButASwellingBlockStillJoins) {
    Build({"RR.RR", "RR#RR"});
    EXPECT_EQ(Group(0, 0).size(), 4u);
    play->Cell(0, 4)->DestroyBlock(true);  // swelling: still there for 0.2 s
    EXPECT_EQ(Group(0, 3).size(), 4u);
}

TEST_F(MatchBoard, SubstitutionAppliesToTheFirstCellOnly) {
    Build({"#R#", "RBR", "#BY", "#y#"});
    // The blue cell searched as if it held the red block: it joins first, then the reds around
    // it; the blue below it does not, for the reds search with their own colour.
    const GridItemList group = play->grid()->CheckMergeOnDrag(*play->Cell(1, 1), *play->Cell(0, 1));
    EXPECT_EQ(Names(group), (std::vector<std::string>{"1,1", "0,1", "1,0", "1,2"}));
}

TEST_F(MatchBoard, PickerNeighbourPassesTheTestButNeverJoins) {
    Build({"RRRR", "##r#"});
    EXPECT_EQ(Group(0, 0), (std::vector<std::string>{"0,0", "0,1", "0,2", "0,3"}));
    GridItemList none;
    play->grid()->CheckMerge(*play->Cell(1, 2), none, false, nullptr);
    EXPECT_TRUE(none.empty());
}

// The plain recursion, kept here as the reference the search must agree with.
void Reference(const GridMap& map, GridItem& grid, GridItemList& marked, bool special,
               GridItem* specialItem) {
    if (std::find(marked.begin(), marked.end(), &grid) != marked.end() || grid.picker) return;
    marked.push_back(&grid);
    if (grid.liveBlock()->type == BOX) return;
    const BlockType t = special ? specialItem->liveBlock()->type : grid.liveBlock()->type;
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : steps) {
        GridItem* n = map.At(grid.i + step[0], grid.j + step[1]);
        if (!n || n->closed || !n->liveBlock()) continue;
        const BlockType nt = n->liveBlock()->type;
        if ((nt == t || nt == BOX) && std::find(marked.begin(), marked.end(), n) == marked.end())
            Reference(map, *n, marked, false, nullptr);
    }
}

TEST_F(MatchBoard, AgreesWithTheRecursionOnRandomBoards) {
    const int rows = 9, columns = 8;
    // Fixed pickers, holes and emptied cells; the kinds are repainted every round.
    std::vector<std::string> picture(rows, std::string(columns, 'R'));
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            if ((i * 7 + j * 3) % 11 == 0) picture[i][j] = 'r';
            if ((i + 2 * j) % 13 == 5) picture[i][j] = '#';
            if ((3 * i + j) % 17 == 4) picture[i][j] = '.';
        }
    Build(picture);
    std::mt19937 pattern(7);
    const char kinds[] = {'R', 'R', 'Y', 'X', 'o'};
    for (int round = 0; round < 25; ++round) {
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j)
                Paint(i, j, kinds[pattern() % 5]);
        const GridMap& map = play->grid()->gridMap;
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < columns; ++j) {
                GridItem* cell = map.At(i, j);
                if (!cell->liveBlock()) continue;
                GridItemList expected, actual;
                Reference(map, *cell, expected, false, nullptr);
                play->grid()->CheckMerge(*cell, actual, false, nullptr);
                ASSERT_EQ(Names(actual), Names(expected))
                    << "round " << round << " at " << i << "," << j;
                GridItem* other = map.At((i + 3) % rows, (j + 5) % columns);
                if (!other->liveBlock()) continue;
                expected.clear();
                Reference(map, *cell, expected, true, other);
                ASSERT_EQ(Names(play->grid()->CheckMergeOnDrag(*cell, *other)), Names(expected));
            }
        }
    }
}

TEST_F(MatchBoard, LargestBoardOfOneColourIsOneGroupInScanOrderOfTheRecursion) {
    // 63 listed rows and the closed row: the largest board a design text may give.
    Build(std::vector<std::string>(63, std::string(64, 'R')));
    GridItemList marked;
    play->grid()->CheckMerge(*play->Cell(0, 0), marked, false, nullptr);
    ASSERT_EQ(marked.size(), 63u * 64u);
    // Going below first from the top-left corner, the search runs down column 0, then snakes
    // back up column 1 (its first step from the bottom is right, then above).
    EXPECT_EQ(marked[62]->i, 62);
    EXPECT_EQ(marked[63]->j, 1);
    EXPECT_EQ(marked[64]->i, 61);
}

}  // namespace
}  // namespace cl
