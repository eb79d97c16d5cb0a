// SPDX-License-Identifier: MIT
// The board's rules as plain values, no scene: boards drawn as pictures, one line a row.
//   R Y G B P T K O  the colours (K pink), lower case in a picker cell
//   X a brick, b a bomb, * a primed bomb (a bomb that was red), . an empty open cell, ' ' closed
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/rules/BlastRun.hpp"
#include "board/rules/DropRule.hpp"
#include "board/rules/LevelEndRule.hpp"
#include "board/rules/Matching.hpp"
#include "board/rules/Move.hpp"
#include "board/rules/Refill.hpp"
#include "board/rules/Thresholds.hpp"

namespace cl::rules {
namespace {

constexpr char kLetters[] = "RYGBPTKO";

Board Draw(const std::vector<std::string>& rows) {
    Board board(static_cast<int>(rows.size()), static_cast<int>(rows.front().size()));
    for (int i = 0; i < board.rows; ++i) {
        for (int j = 0; j < board.columns; ++j) {
            const char ch = rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            Cell& c = board.at(board.Index(i, j));
            if (ch == ' ') continue;
            c.open = true;
            if (ch == '.') continue;
            c.filled = true;
            if (ch == 'X') {
                c.type = BlockType::BOX;
            } else if (ch == 'b' || ch == '*') {
                c.type = BlockType::BOMB;
                c.primed = ch == '*';
                c.oldType = ch == '*' ? BlockType::RED : BlockType::CLEAR;
            } else {
                const char upper = static_cast<char>(ch >= 'a' ? ch - 'a' + 'A' : ch);
                c.picker = ch >= 'a';
                c.type = static_cast<BlockType>(std::string(kLetters).find(upper));
            }
        }
    }
    return board;
}

std::vector<std::string> Picture(const Board& board) {
    std::vector<std::string> rows;
    for (int i = 0; i < board.rows; ++i) {
        std::string row;
        for (int j = 0; j < board.columns; ++j) {
            const Cell& c = board.at(board.Index(i, j));
            char ch = !c.open ? ' ' : !c.filled ? '.' : '?';
            if (c.filled) {
                if (c.type == BlockType::BOX)
                    ch = 'X';
                else if (c.type == BlockType::BOMB)
                    ch = c.primed ? '*' : 'b';
                else
                    ch = kLetters[static_cast<int>(c.type)];
                if (c.picker && ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
            }
            row += ch;
        }
        rows.push_back(row);
    }
    return rows;
}

CellList GroupOf(const Board& board, int i, int j, std::optional<BlockType> as = {}) {
    CellList group;
    FindGroup(board, board.Index(i, j), group, as);
    return group;
}

TEST(Matching, GroupsInSearchOrderWithTheirBricks) {
    // Above, below, left, right, depth first: (1,1) (0,1) (0,0)... as the recursion meets them.
    const Board board = Draw({
        "RRX",
        "RRB",
        "BRr",
    });
    EXPECT_EQ(GroupOf(board, 1, 1), (CellList{4, 1, 0, 3, 2, 7}));
    EXPECT_EQ(GroupSize(board, GroupOf(board, 1, 1)), 5);  // the brick does not count
    EXPECT_EQ(GroupOf(board, 0, 2), (CellList{2}));        // a brick is its own group
    EXPECT_TRUE(GroupOf(board, 2, 2).empty());             // a picker cell has none
    // The preview of a blue block carried onto (1,1): the blue it touches and that one's brick.
    EXPECT_EQ(GroupOf(board, 1, 1, BlockType::BLUE), (CellList{4, 5, 2}));
}

TEST(Matching, ClosedAndEmptyCellsBreakAGroup) {
    const Board board = Draw({
        "RR R.R",
    });
    EXPECT_EQ(GroupOf(board, 0, 0), (CellList{0, 1}));
    EXPECT_EQ(GroupOf(board, 0, 3), (CellList{3}));
}

TEST(DropRule, WhatACarriedBlockMayGoOnto) {
    struct Case {
        BlockType carried, target;
        bool picker, allowed;
    } cases[] = {
        {BlockType::RED, BlockType::BLUE, false, true},
        {BlockType::RED, BlockType::RED, false, false},  // the same kind
        {BlockType::RED, BlockType::BOX, false, false},  // a brick
        {BlockType::RED, BlockType::BLUE, true, false},  // a picker cell's block
        {BlockType::BOMB, BlockType::BLUE, false, true},
        {BlockType::RED, BlockType::BOMB, false, true},
        {BlockType::BOMB, BlockType::BOMB, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MayDropOnto(c.carried, c.target, c.picker), c.allowed)
            << BlockTypeName(c.carried) << " onto " << BlockTypeName(c.target);
    Board board = Draw({"RB", "r."});
    EXPECT_TRUE(MayDrop(board, 2, 1));
    EXPECT_FALSE(MayDrop(board, 2, 0));  // red onto red
    EXPECT_FALSE(MayDrop(board, 0, 1));  // not from a picker cell
    board.at(1).blasting = true;
    EXPECT_FALSE(MayDrop(board, 2, 1));  // a block in its blast is no target
}

TEST(BlastRun, GroupsOfFiveGoWithTheirBricksAndBigOnesLeaveABomb) {
    const Board board = Draw({
        "RRRRX",
        "RGGGG",
        "BBBBY",
    });
    CellList drawnFrom;
    const auto draw = [&](const CellList& group) {
        drawnFrom = group;
        return group[1];
    };
    // Five reds with the brick; four greens and four blues stay.
    BlastList blast = ListBlast(board, true, draw);
    EXPECT_EQ(blast.cells, (CellList{0, 5, 1, 2, 3, 4}));
    EXPECT_TRUE(blast.bombCells.empty());
    EXPECT_TRUE(drawnFrom.empty());

    const Board big = Draw({
        "RRRR",
        "RRRR",
        "GGGB",
    });
    blast = ListBlast(big, true, draw);
    ASSERT_EQ(blast.bombCells.size(), 1u);
    EXPECT_EQ(drawnFrom.size(), static_cast<std::size_t>(kBombGroupSize));
    EXPECT_EQ(blast.bombCells.front(), drawnFrom[1]);
    EXPECT_TRUE(ListBlast(big, false, draw).bombCells.empty());  // before the bombs' level

    Board after = big;
    std::vector<BlockType> credited;
    ApplyBlast(after, blast, [&](BlockType kind) { credited.push_back(kind); });
    EXPECT_EQ(credited, std::vector<BlockType>(8, BlockType::RED));
    EXPECT_EQ(Picture(after), (std::vector<std::string>{"....", "b...", "GGGB"}));
}

TEST(BlastRun, APrimedBombTakesItsAreaAndCountsAsWhatItWas) {
    const Board board = Draw({
        "GYB",
        "K*O",
        "RXT",
    });
    const BlastList blast = ListBlast(board, true, nullptr);
    // The bomb, then above, below, left, right, then the corners from above left round.
    EXPECT_EQ(blast.cells, (CellList{4, 1, 7, 3, 5, 0, 6, 8, 2}));
    EXPECT_EQ(GoalKindOf(board.at(4)), BlockType::RED);
}

TEST(ColourClear, PrimesTheColourAndEveryBombAndTheCarriedBlockGoes) {
    Board board = Draw({
        "RBb",
        "BRB",
        "r..",
    });
    board.at(7).open = false;
    board.at(8).open = false;
    ApplyDrop(board, 6, 5, [] { return BlockType::GREEN; });  // red onto blue: a plain swap
    EXPECT_EQ(Picture(board), (std::vector<std::string>{"RBb", "BRR", "g  "}));
    ApplyDrop(board, 6, 2, [] { return BlockType::YELLOW; });  // green onto a bomb
    EXPECT_EQ(Picture(board), (std::vector<std::string>{"RB*", "BRR", ".  "}));
    Board reds = Draw({"Rb", "bB", "r."});
    ApplyDrop(reds, 4, 1, nullptr);  // a red carried onto a bomb clears red
    EXPECT_EQ(Picture(reds), (std::vector<std::string>{"**", "*B", ".."}));
    EXPECT_EQ(reds.at(1).oldType, BlockType::BOMB);  // a bomb primed again was a bomb
    EXPECT_EQ(reds.at(0).oldType, BlockType::RED);
}

TEST(Refill, BlocksFallPastHolesAndBricksAndNewOnesComeFromTheTop) {
    Board board = Draw({
        "RG",
        "X.",
        ". ",
        "..",
    });
    BlockType next = BlockType::BLUE;
    const FillList fills = Refill(board, [&] {
        const BlockType made = next;
        next = BlockType::YELLOW;
        return made;
    });
    // Bottom row first, left to right: the red falls past the brick; the green past the hole.
    EXPECT_EQ(Picture(board), (std::vector<std::string>{"YY", "XY", "B ", "RG"}));
    ASSERT_EQ(fills.size(), 6u);
    EXPECT_EQ(fills[0].cell, 6);
    EXPECT_EQ(fills[0].from, 0);
    EXPECT_EQ(fills[1].from, 1);
    EXPECT_EQ(fills[2].from, -1);
}

TEST(Settle, ACascadeCreditsTheGoalsAndStopsOnAFullQuietBoard) {
    Board board = Draw({
        "YYGGY",
        "RRRRR",
        "BGBGB",
    });
    std::vector<Goal> goals{{BlockType::RED, 3, 0}, {BlockType::RAINBOW, 100, 0}};
    int made = 0;
    CascadeDraws draws;
    bool purple = false;
    draws.newColour = [&] { return (purple = !purple) ? BlockType::PURPLE : BlockType::TURQUESE; };
    draws.blocksMade = [&](int count) { made += count; };
    const Rest rest = Settle(board, goals, false, draws, 64);
    EXPECT_FALSE(rest.cutShort);
    EXPECT_EQ(rest.runs, 1);
    EXPECT_EQ(rest.blasted, 5);
    EXPECT_EQ(made, 5);
    EXPECT_EQ(goals[0].collected, 3);  // never past the target
    EXPECT_TRUE(goals[0].met());
    EXPECT_EQ(goals[1].collected, 5);
    EXPECT_EQ(Picture(board), (std::vector<std::string>{"PTPTP", "YYGGY", "BGBGB"}));
    EXPECT_TRUE(board.Full());
}

TEST(LevelEndRule, WinAtAnyMomentLossOnlyAtRestWithNoParticle) {
    struct Case {
        bool met, atRest, canMove;
        int particles;
        LevelOutcome outcome;
    } cases[] = {
        {true, false, true, 3, LevelOutcome::Won},
        {false, true, false, 0, LevelOutcome::Lost},
        {false, true, false, 1, LevelOutcome::Playing},  // a particle may carry the win
        {false, false, false, 0, LevelOutcome::Playing},
        {false, true, true, 0, LevelOutcome::Playing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideOutcome(c.met, c.atRest, c.canMove, c.particles), c.outcome);
    EXPECT_FALSE(BigGroupsMakeBombs(2));
    EXPECT_TRUE(BigGroupsMakeBombs(3));
}

}  // namespace
}  // namespace cl::rules
