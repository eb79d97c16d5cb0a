// SPDX-License-Identifier: MIT
// The editor's level edits beyond the tiles: saving only levels that can be finished, the level's
// own fields, the level list's duplicate, delete and reorder, and undo and redo of all of them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/LevelTools.hpp"
#include "editor/EditorTest.hpp"

namespace cl {
namespace {

// A sound level: blocks, a picker, a red goal.
constexpr const char* kSound = "{{1, 1, 1}, {1, 2, 1}}";

// A catalogue of n sound levels, each with moves 10 + i so that they can be told apart.
std::vector<std::string> SoundDesigns(int n) {
    return std::vector<std::string>(static_cast<std::size_t>(n), kSound);
}

// Move limits serve as identity here: the designs are all alike, so a 11 found at index 4 means
// that the level written as entry 1, or a copy of it, now stands there.
std::vector<int> Moves(const Levels::LevelList& list) {
    std::vector<int> moves;
    for (const Levels::Level& level : list.levels)
        moves.push_back(level.move);
    return moves;
}

TEST_F(EditorTest, SaveRefusesALevelNobodyCouldFinishAndSaysWhy) {
    // In the colour case typeCount 3 leaves 11 to 13 in play, so the goal for 15 is out. In the
    // brick case the design holds a single 3 cell while the goal of type 20 asks for 2.
    const struct {
        const char* what;
        std::string design;
        int typeCount;
        std::vector<Levels::Order> orders;
        const char* expected;
    } cases[] = {
        {"no block cell", "{{2, 3}, {0, 4}}", 4, {{11, 5}}, "no block cell"},
        {"no picker cell", "{{1, 1}, {1, 3}}", 4, {{11, 5}}, "no picker cell"},
        {"a colour out of play", kSound, 3, {{11, 5}, {15, 5}}, "a PURPLE goal, but typeCount 3"},
        {"more bricks than there are", "{{1, 3}, {1, 2}}", 4, {{20, 2}}, "a goal of 2 bricks"},
    };
    for (const auto& c : cases) {
        // The file is written and the scene loaded again for each case, so that one case's refused
        // edits are not the next one's starting point.
        WriteCatalogue({kSound});
        Open();
        Levels::Level& level = *editor().EditedLevel();
        level.levelDesign = c.design;
        level.typeCount = c.typeCount;
        level.orders = c.orders;
        // A save takes the design from the tiles, so a design written straight into the level has
        // to become tiles first; otherwise the grid would still be that of kSound.
        editor().SelectLevel();  // reads the design into tiles
        const std::string before = FileText();
        editor().WriteArray(false);
        EXPECT_TRUE(editor().notice().error) << c.what;
        EXPECT_NE(editor().notice().text.find("Nothing saved"), std::string::npos) << c.what;
        EXPECT_NE(editor().notice().text.find(c.expected), std::string::npos)
            << c.what << ": " << editor().notice().text;
        EXPECT_EQ(FileText(), before) << c.what;
        // The fixture's list of copied texts is not cleared between cases, so this also covers the
        // refusals before this one.
        EXPECT_TRUE(copied.empty()) << c.what;
        EXPECT_FALSE(Playable(editor().EditedLevelFindings())) << c.what;
    }
}

TEST_F(EditorTest, SaveNamesAnotherLevelThatCannotBeFinished) {
    WriteCatalogue({kSound, kSound});
    Open();
    // Entry 0 is the one open in the editor. The limit of 0 goes into the other entry, so the
    // refusal shows that a save checks the whole list and names the entry at issue.
    catalogue().levels[1].move = 0;
    editor().WriteArray(false);
    EXPECT_TRUE(editor().notice().error);
    EXPECT_NE(editor().notice().text.find("Level 1: a move limit of 0"), std::string::npos)
        << editor().notice().text;
}

TEST_F(EditorTest, FieldsAreCheckedAsTypedAndMarkTheLevelUnsaved) {
    WriteCatalogue({kSound});
    Open();
    EXPECT_FALSE(editor().unsaved());
    EXPECT_TRUE(Playable(editor().EditedLevelFindings()));

    // The fields are written straight into the catalogue's entry, with no frame stepped in
    // between: unsaved() and the findings have to reflect the change at the very next call.
    Levels::Level& level = *editor().EditedLevel();
    level.typeCount = 9;
    EXPECT_TRUE(editor().unsaved());
    EXPECT_FALSE(Playable(editor().EditedLevelFindings()));
    level.typeCount = 5;
    level.orders.push_back({15, 12});  // purple is the fifth colour: in play with 5
    level.move = 22;
    EXPECT_TRUE(Playable(editor().EditedLevelFindings()));

    editor().WriteArray(false);
    EXPECT_FALSE(editor().notice().error) << editor().notice().text;
    EXPECT_FALSE(editor().unsaved());
    // Parsing the file again checks what was written, not what is still in memory. The goals must
    // also keep their order: the red one from WriteCatalogue first, then the added one.
    const Levels::ReadResult read = Levels::ReadLevelList(FileText());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.levels.levels[0].move, 22);
    EXPECT_EQ(read.levels.levels[0].typeCount, 5);
    EXPECT_EQ(read.levels.levels[0].orders, (std::vector<Levels::Order>{{11, 5}, {15, 12}}));
}

TEST_F(EditorTest, TileEditsTravelWithTheLevelWhenAnotherIsChosen) {
    WriteCatalogue({kSound, kSound});
    Open();
    editor().targetType = TileType::BOX;
    editor().Paint(*editor().tiles()[0]);
    // Choosing another level first writes the tiles back into the design of the level being left.
    // Without that the painted box, a 3 in the design, would be lost when the new tiles replace
    // the old.
    ASSERT_TRUE(levelList().Choose(1));
    EXPECT_EQ(catalogue().levels[0].levelDesign, "{{3, 1, 1}, {1, 2, 1}}");
    EXPECT_TRUE(editor().unsaved());
    ASSERT_TRUE(levelList().Choose(0));
    EXPECT_EQ(Types()[0], 3);
}

TEST_F(EditorTest, DuplicateDeleteAndReorderKeepTheTutorialLevelsAndTwentyNine) {
    WriteCatalogue(SoundDesigns(kPlayedLevelCount));
    Open();
    std::string why;

    // Entries 0 to 3 are neither deleted nor moved; at 29 levels nothing is deleted.
    for (int fixed = 0; fixed < TileManager::kFixedLevels; ++fixed) {
        // Open leaves entry 0 chosen, so for 0 it does not matter whether Choose reports a change.
        ASSERT_TRUE(levelList().Choose(fixed) || fixed == 0);
        EXPECT_FALSE(editor().CanDeleteLevel(&why)) << fixed;
        EXPECT_FALSE(editor().CanMoveLevel(+1, &why)) << fixed;
        EXPECT_FALSE(editor().CanMoveLevel(-1, &why)) << fixed;
    }
    ASSERT_TRUE(levelList().Choose(4));
    // Entry 4 is itself free to move, but a step up would push entry 3 out of its fixed place.
    EXPECT_FALSE(editor().CanMoveLevel(-1, &why));
    EXPECT_FALSE(editor().CanDeleteLevel(&why));
    EXPECT_NE(why.find("29"), std::string::npos) << why;
    // Called although CanDeleteLevel has just refused: DeleteLevel must hold to the rule itself
    // and not rely on its caller to ask first.
    editor().DeleteLevel();
    EXPECT_EQ(catalogue().levels.size(), 29u);

    // A duplicate of a tutorial level goes in after the tutorial's entries, not among them.
    ASSERT_TRUE(levelList().Choose(1));
    // The limits 10, 11, 12, 13, 14, 15 become 10, 11, 12, 13, 11, 14, 15: the copy of entry 1
    // lands at index 4 and is the level now being edited.
    editor().DuplicateLevel();
    EXPECT_EQ(editor().activeLevelID, 4);
    ASSERT_EQ(catalogue().levels.size(), 30u);
    EXPECT_EQ(Moves(catalogue())[4], 11);
    EXPECT_EQ(Moves(catalogue())[5], 14);
    EXPECT_EQ(levelList().options.size(), 30u);

    // Down one place and back; then deleted, now that there are 30.
    editor().MoveLevel(+1);
    // The selection follows the level that moved, not the place it left, so the delete below
    // removes the copy.
    EXPECT_EQ(editor().activeLevelID, 5);
    EXPECT_EQ(Moves(catalogue())[4], 14);
    EXPECT_EQ(Moves(catalogue())[5], 11);
    EXPECT_EQ(levelList().captionText(), "Level 5");
    ASSERT_TRUE(editor().CanDeleteLevel(&why)) << why;
    editor().DeleteLevel();
    EXPECT_EQ(catalogue().levels.size(), 29u);
    // The index stays at 5 after the delete and now names the level that followed the copy, the
    // one with 15 moves.
    EXPECT_EQ(editor().activeLevelID, 5);
    EXPECT_EQ(Moves(catalogue())[4], 14);
    EXPECT_EQ(Moves(catalogue())[5], 15);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Moves(catalogue())[static_cast<std::size_t>(i)], 10 + i);

    // The last level moves no further down.
    ASSERT_TRUE(levelList().Choose(28));
    EXPECT_FALSE(editor().CanMoveLevel(+1, &why));
}

TEST_F(EditorTest, ALevelPushedOrPutPastTheLastPlayedEntryIsSaidToBeNeverPlayed) {
    WriteCatalogue(SoundDesigns(kPlayedLevelCount));
    Open();
    ASSERT_TRUE(levelList().Choose(10));
    // The copy goes in below index 28 and shifts everything after it by one. The list grows to 30
    // entries, and what was the last played one ends up at 29.
    editor().DuplicateLevel();
    EXPECT_NE(editor().notice().text.find("The old level 28 is now level 29, which the game "
                                          "never plays."),
              std::string::npos)
        << editor().notice().text;
    ASSERT_TRUE(levelList().Choose(28));
    editor().MoveLevel(+1);
    EXPECT_NE(editor().notice().text.find("Level 29 (the old level 28) is now past 28"),
              std::string::npos)
        << editor().notice().text;
    const std::vector<LevelFinding> findings = editor().EditedLevelFindings();
    ASSERT_EQ(findings.size(), 1u);
    // Being past the played range is a remark and not an error, unlike the findings that stop a
    // save.
    EXPECT_FALSE(findings.front().error);
    EXPECT_NE(findings.front().text.find("entry 29 is never played"), std::string::npos);
    SetSize("3", "2");
    editor().NewLevel();
    EXPECT_NE(editor().notice().text.find("Level 30 is past 28: the game never plays it."),
              std::string::npos)
        << editor().notice().text;
    // Within the played range nothing is said.
    ASSERT_TRUE(levelList().Choose(5));
    editor().MoveLevel(+1);
    // NewLevel's notice contained the word "never", so this also shows that the earlier notice
    // does not linger.
    EXPECT_EQ(editor().notice().text.find("never"), std::string::npos) << editor().notice().text;
}

// Four edits are made in the order stroke, move limit, grid, level switch, and then undone from
// the last to the first. Every undo is checked by the state it should uncover, and a fifth finds
// nothing left.
TEST_F(EditorTest, UndoAndRedoWalkEveryKindOfEditOneStepAtATime) {
    WriteCatalogue({kSound, "{{1, 2}}"});
    Open();
    const std::vector<int> start = Types();

    // One stroke across three tiles is one step.
    ASSERT_TRUE(editor().typesDropDown->Choose(3));
    const std::vector<Tile*> tiles = editor().tiles();
    // The pointer jumps from tile 0 to tile 2 within a frame and never rests on tile 1. That tile
    // turning into a 3 as well shows that a stroke fills in the tiles it passes over.
    Stroke(*tiles[0], *tiles[2]);
    const std::vector<int> painted = Types();
    ASSERT_EQ(painted, (std::vector<int>{3, 3, 3, 1, 2, 1}));

    // A field edit (typed over several frames, one step), a fresh grid and a level switch.
    editor().editInProgress = true;
    // While editInProgress is set, the frames that pass record no step. The half-typed 2 therefore
    // never turns up in the history, and one undo goes from 25 straight back to 10.
    editor().EditedLevel()->move = 2;
    Frames(1);
    editor().EditedLevel()->move = 25;
    Frames(1);
    editor().editInProgress = false;
    // This frame ends the typed edit before the grid changes; without it the two could fall into
    // one step.
    Frames(1);
    SetSize("4", "3");
    editor().CreateGrid();
    Frames(1);
    ASSERT_TRUE(levelList().Choose(1));
    Frames(1);
    EXPECT_TRUE(editor().unsaved());

    ASSERT_TRUE(editor().Undo());  // the switch
    EXPECT_EQ(editor().activeLevelID, 0);
    EXPECT_EQ(levelList().captionText(), "Level 0");
    // Back on level 0 the grid is the fresh one, 4 x 3 = 12 tiles, although it was never saved.
    // The size fields are restored with it.
    EXPECT_EQ(editor().tiles().size(), 12u);
    EXPECT_EQ(editor().widthInput->text, "4");
    ASSERT_TRUE(editor().Undo());  // the fresh grid
    Frames(1);
    EXPECT_EQ(Types(), painted);
    EXPECT_EQ(editor().width, 3);
    EXPECT_EQ(catalogue().levels[0].move, 25);
    ASSERT_TRUE(editor().Undo());  // the typed move limit, as one step
    EXPECT_EQ(catalogue().levels[0].move, 10);
    ASSERT_TRUE(editor().Undo());  // the stroke
    Frames(1);
    EXPECT_EQ(Types(), start);
    // Four undos lead back to the state that was loaded, so the level counts as saved again.
    // Opening the file is not itself a step that could be undone.
    EXPECT_FALSE(editor().unsaved());
    EXPECT_FALSE(editor().Undo());

    ASSERT_TRUE(editor().Redo());
    ASSERT_TRUE(editor().Redo());
    EXPECT_EQ(Types(), painted);
    EXPECT_EQ(catalogue().levels[0].move, 25);
    // A new edit after an undo drops what could be redone.
    ASSERT_TRUE(editor().Undo());
    // At this point the typed limit, the fresh grid and the switch could all still be redone. The
    // new edit discards the three of them.
    editor().EditedLevel()->typeCount = 6;
    Frames(1);
    EXPECT_FALSE(editor().Redo());
    EXPECT_EQ(catalogue().levels[0].typeCount, 6);
}

TEST_F(EditorTest, UndoBringsBackDeletedAndInsertedLevelsAndSavingIsNoStep) {
    WriteCatalogue(SoundDesigns(kPlayedLevelCount + 1));
    Open();
    ASSERT_TRUE(levelList().Choose(7));
    Frames(1);
    editor().DeleteLevel();
    Frames(1);
    // The save falls between the delete and its undo. The next Undo must bring the level back and
    // not stop at the save; the file then holds 29 levels against 30 in memory, so the catalogue
    // counts as unsaved.
    editor().WriteArray(false);
    ASSERT_FALSE(editor().notice().error) << editor().notice().text;
    Frames(1);
    EXPECT_FALSE(editor().unsaved());
    ASSERT_TRUE(editor().Undo());
    EXPECT_EQ(catalogue().levels.size(), 30u);
    EXPECT_EQ(catalogue().levels[7].move, 17);
    EXPECT_EQ(editor().activeLevelID, 7);
    EXPECT_TRUE(editor().unsaved());

    SetSize("2", "2");
    editor().NewLevel();
    Frames(1);
    EXPECT_EQ(catalogue().levels.size(), 31u);
    ASSERT_TRUE(editor().Undo());
    EXPECT_EQ(catalogue().levels.size(), 30u);
    EXPECT_EQ(editor().activeLevelID, 7);
    // Undoing the insertion also brings back the tiles of entry 7, two rows of three, in place of
    // the new 2 x 2 grid.
    EXPECT_EQ(Types(), (std::vector<int>{1, 1, 1, 1, 2, 1}));
}

// A new level from nothing: grid, paint, fields; the saved file passes the level check.
TEST_F(EditorTest, ANewLevelPaintedAndFilledInSavesAFileTheCheckAccepts) {
    WriteCatalogue(SoundDesigns(kPlayedLevelCount));
    Open();
    ASSERT_TRUE(levelList().Choose(12));
    SetSize("5", "4");
    editor().NewLevel();
    ASSERT_EQ(editor().activeLevelID, 13);
    // Unplayable as it comes: no blocks, no pickers, no moves, no colours.
    editor().WriteArray(false);
    EXPECT_TRUE(editor().notice().error);

    editor().targetType = TileType::OBJECT;
    const std::vector<Tile*> tiles = editor().tiles();
    // Tiles run row by row from the top, five to a row: 0 to 14 fill the first three rows, 17 is
    // the middle of the last row, and 7 is the middle of the second, where the box replaces a
    // block.
    for (std::size_t i = 0; i < 15; ++i)
        editor().Paint(*tiles[i]);
    editor().targetType = TileType::PICKER;
    editor().Paint(*tiles[17]);
    editor().targetType = TileType::BOX;
    editor().Paint(*tiles[7]);
    // Fetched after NewLevel, because inserting an entry can move the others and leave an earlier
    // reference dangling.
    Levels::Level& level = *editor().EditedLevel();
    level.move = 15;
    level.typeCount = 4;
    // Type 13 lies within the 11 to 14 that four colours allow, and the one brick asked for is the
    // box painted on tile 7.
    level.orders = {{13, 12}, {20, 1}};
    editor().WriteArray(false);
    ASSERT_FALSE(editor().notice().error) << editor().notice().text;

    std::ostringstream out, err;
    // The level check reads the file from disk by itself, apart from the editor's state. It
    // reports rows before columns, while SetSize takes the width first.
    EXPECT_EQ(RunCheckLevels(levelFile(), out, err), 0) << err.str();
    EXPECT_NE(out.str().find("level 13: 4 rows x 5 columns, 15 moves, 4 colours"),
              std::string::npos)
        << out.str();
}

}  // namespace
}  // namespace cl
