// SPDX-License-Identifier: MIT
// The kept position of a level in progress as text: what is written reads back the same, and
// anything damaged, cut short, of another version or of another level is refused with a reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/rules/SavedPosition.hpp"

namespace cl::rules {
namespace {

// A 3 x 3 board over a closed row and a picker row (and the closed row the design text's reader
// adds below): every kind of cell the text can hold.
LevelRecords::Level TestLevel() {
    LevelRecords::Level level;
    level.move = 12;
    level.typeCount = 4;
    // Orders name goals by number: 11 is the red goal and 20 the brick goal of TestPosition.
    level.orders = {{11, 20}, {20, 3}};
    // The zeros of row 2 close it off, and the 2s of row 3 are the picker cells (3, 0) and (3, 2).
    // TestPosition must fill exactly the open cells, or it no longer fits this level.
    level.levelDesign = "{{1, 1, 3}, {1, 4, 1}, {0, 0, 0}, {2, 0, 2}}";
    return level;
}

// Builds a settled position that fits TestLevel. The damage cases below search its written text
// for pieces such as "0 18 5", " 83.25" and " 12345", so changing a value here means changing them
// there.
SavedPosition TestPosition() {
    SavedPosition p;
    p.levelNumber = 7;
    p.levelDigest = LevelDigest(TestLevel());
    // Four rows of the design and the closed row added below them. Cells that put does not touch
    // stay closed.
    p.board = Board(5, 3);
    const auto put = [&](int i, int j, BlockType type, bool picker = false,
                         BlockType old = BlockType::CLEAR) {
        Cell& c = p.board.at(p.board.Index(i, j));
        c.open = c.filled = true;
        c.picker = picker;
        c.type = type;
        c.oldType = old;
    };
    put(0, 0, BlockType::RED);
    put(0, 1, BlockType::ORANGE);
    put(0, 2, BlockType::BOX);
    put(1, 0, BlockType::BOMB, false, BlockType::GREEN);  // a bomb a green group left
    put(1, 1, BlockType::BOMB);
    put(1, 2, BlockType::PINK);
    put(3, 0, BlockType::YELLOW, true);
    put(3, 2, BlockType::BOMB, true, BlockType::BLUE);
    // Each goal is a kind, a target and the number collected. The red target of 18 differs from
    // the level's 20 and the position still fits, and a goal met in full, 3 of 3, is valid too.
    p.goals = {{BlockType::RED, 18, 5}, {BlockType::BOX, 3, 3}};
    p.moveCount = 4;
    // The limit is above the level's own 12 moves, which goes with the attempt being continued.
    p.moveLimit = 17;
    // Larger than a signed 32-bit integer can hold, so reading the seed as a plain int would fail
    // or change it.
    p.seed = 4000000000u;
    p.draws = 12345;
    p.continued = true;
    // Has more digits than a stream prints by default, so the round trip fails if the writer
    // rounds.
    p.startCurrency = 1234.5678901234;
    p.elapsed = 83.25f;
    return p;
}

TEST(SavedPosition, WhatIsWrittenReadsBackTheSameAndFitsItsLevel) {
    const SavedPosition p = TestPosition();
    const std::string text = WriteSavedPosition(p);
    const SavedPositionRead read = ReadSavedPosition(text);
    ASSERT_TRUE(read.position) << read.error << "\n" << text;
    EXPECT_EQ(*read.position, p) << text;
    // Writing the position that was read must give the same text again, which would also catch a
    // field that the comparison above left out.
    EXPECT_EQ(WriteSavedPosition(*read.position), text);
    // An empty string means that the position fits.
    EXPECT_EQ(Misfit(p, TestLevel(), 7), "");

    // Empty and primed cells are kept too (a board caught mid-cascade reads, though it does not
    // fit a level as a settled position).
    SavedPosition unsettled = p;
    unsettled.board.at(0).filled = false;
    // Index 4 is cell (1, 1) on a board three columns wide, which holds a bomb.
    unsettled.board.at(4).primed = true;
    const SavedPositionRead again = ReadSavedPosition(WriteSavedPosition(unsettled));
    ASSERT_TRUE(again.position) << again.error;
    EXPECT_EQ(*again.position, unsettled);
}

TEST(SavedPosition, DamagedTextIsRefusedWithAReason) {
    const std::string good = WriteSavedPosition(TestPosition());
    // Makes one change to a valid text, at the first place the piece occurs. If the piece is
    // missing, the expectation names it and the replace then throws, so a case cannot pass on
    // unchanged text.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Each text has one fault, and the reason is a fragment of the message expected for it. For
    // example, 19 collected against a target of 18 must be blamed on goal 1, and cutting at the
    // last space loses only the final cell, (4, 2).
    const std::vector<Case> cases = {
        {"empty", "", "not a saved level position"},
        {"something else", "{\"level\": 3}", "not a saved level position"},
        {"a later version", replaced("progress 1", "progress 2"), "another version"},
        {"cut short", good.substr(0, good.size() / 2), "damaged"},
        {"one cell short", good.substr(0, good.rfind(' ')), "board is damaged at cell (4, 2)"},
        {"a word past the end", good + "9\n", "goes on past its board"},
        {"a negative level", replaced("level 7", "level -7"), "level number"},
        {"a digest of 17 characters", replaced("record ", "record x"), "digest"},
        {"collected past the target", replaced("0 18 5", "0 18 19"), "goal 1"},
        {"an unknown kind", replaced("0 18 5", "12 18 5"), "goal 1"},
        {"a cell of no kind", replaced(" 8\n", " 10\n"), "board is damaged"},
        {"a board past the largest", replaced("board 5 3", "board 65 3"), "board size"},
        {"a clock that is not a number", replaced(" 83.25", " nan"), "attempt"},
        {"a clock past any attempt", replaced(" 83.25", " 1e300"), "attempt"},
        {"a continue of 2", replaced("attempt 1", "attempt 2"), "attempt"},
        {"a stream drawn too far to replay", replaced(" 12345\n", " 99999999999\n"), "random"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SavedPositionRead read = ReadSavedPosition(c.text);
        EXPECT_FALSE(read.position) << c.text;
        // Checking the reason as well as the refusal shows that the intended check caught the
        // fault, and not an earlier one.
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
}

TEST(SavedPosition, APositionOfAnotherLevelOrRecordOrNotSettledDoesNotFit) {
    struct Case {
        const char* what;
        SavedPosition position;
        LevelRecords::Level level;
        int levelNumber;
        const char* reason;
    };
    const SavedPosition p = TestPosition();
    LevelRecords::Level moreMoves = TestLevel();
    // The position keeps the digest of the unchanged level, so any edit to the record, here 13
    // moves for 12, shows as a different digest.
    moreMoves.move = 13;
    LevelRecords::Level otherGoal = TestLevel();
    otherGoal.orders[1].count = 4;
    LevelRecords::Level pickerMoved = TestLevel();
    pickerMoved.levelDesign = "{{1, 1, 3}, {1, 4, 1}, {0, 0, 0}, {0, 2, 2}}";
    SavedPosition mismatched = p;
    // The digest is taken from the changed level so that the digest check passes and the cells are
    // compared. The yellow picker block at (3, 0) then stands where this level has a closed cell.
    mismatched.levelDigest = LevelDigest(pickerMoved);
    SavedPosition hole = p;
    hole.board.at(hole.board.Index(1, 2)).filled = false;
    SavedPosition primed = p;
    primed.board.at(primed.board.Index(1, 1)).primed = true;
    SavedPosition spent = p;
    // All 17 moves are used. A kept position must leave at least one to play.
    spent.moveCount = spent.moveLimit;
    SavedPosition lessGoals = p;
    lessGoals.goals.pop_back();
    const std::vector<Case> cases = {
        {"another level number", p, TestLevel(), 8, "of level 7, and level 8"},
        {"another move limit in the catalogue", p, moreMoves, 7, "has changed"},
        {"another goal count in the catalogue", p, otherGoal, 7, "has changed"},
        {"other cells", mismatched, pickerMoved, 7, "cell (3, 0) is not the level's"},
        {"an empty cell", hole, TestLevel(), 7, "not settled at (1, 2)"},
        {"a primed bomb", primed, TestLevel(), 7, "not settled at (1, 1)"},
        {"no move left", spent, TestLevel(), 7, "no move left"},
        {"a goal missing", lessGoals, TestLevel(), 7, "goals"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string why = Misfit(c.position, c.level, c.levelNumber);
        // A position that wrongly fits gives an empty string, in which no reason is found, so the
        // case fails.
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace cl::rules
