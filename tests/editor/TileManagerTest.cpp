// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/Levels.hpp"
#include "editor/Dropdown.hpp"
#include "editor/EditorTest.hpp"
#include "editor/InputField.hpp"
#include "editor/Tile.hpp"
#include "editor/TileManager.hpp"
#include "levels/DesignText.hpp"
#include "platform/Camera.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Renderers.hpp"
#include "platform/Resources.hpp"
#include "platform/TextFile.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/EditorScene.hpp"
#include "scenes/SceneList.hpp"

namespace cl {
namespace {

TEST_F(EditorTest, ReadsTheExampleTextIntoTilesAndWritesItBack) {
    WriteCatalogue({"{{1, 1}, {0, 2}}"});
    Open();
    EXPECT_EQ(Types(), (std::vector<int>{1, 1, 0, 2}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"1", "1", "0", "2"}));
    // The picture is looked up by the tile's kind: the fourth tile is of kind 2.
    EXPECT_EQ(editor().tiles()[3]->spriteRenderer->sprite, kEditorTilePictures[2]);
    EXPECT_EQ(editor().width, 2);
    EXPECT_EQ(editor().height, 2);
    // The parent is shifted by half the span between the outer tiles, which centres the grid: 2
    // columns give -(2 - 1) / 2 = -0.5 and 2 rows give (2 - 1) / 2 = 0.5.
    EXPECT_EQ(editor().tilesParent->transform().localPosition, glm::vec3(-0.5f, 0.5f, 0.0f));
    // Row 0 at the top, 1 unit apart.
    EXPECT_EQ(editor().tiles()[2]->transform().localPosition, glm::vec3(0.0f, -1.0f, 0.0f));

    // Writing rebuilds the text from the tiles and stores it both in the editor and in the level
    // being edited, so an untouched level must come back character for character.
    editor().WriteArray(true);
    EXPECT_EQ(editor().levelData, "{{1, 1}, {0, 2}}");
    EXPECT_EQ(catalogue().levels[0].levelDesign, "{{1, 1}, {0, 2}}");
}

TEST_F(EditorTest, WritesFreshAndEmptyGrids) {
    WriteCatalogue({"", "{{1}}"});
    Open();
    // An empty design text makes no tiles and writes as an empty grid.
    EXPECT_TRUE(editor().tiles().empty());
    EXPECT_EQ(editor().width, 0);
    EXPECT_EQ(editor().height, 0);
    editor().WriteArray(true);
    EXPECT_EQ(editor().levelData, "{{}}");

    // A fresh grid keeps the template's kind and looks: closed, labelled 0.
    SetSize("3", "2");
    editor().CreateGrid();
    ASSERT_EQ(editor().tiles().size(), 6u);
    EXPECT_EQ(Labels(), std::vector<std::string>(6, "0"));
    editor().WriteArray(true);
    EXPECT_EQ(editor().levelData, "{{0, 0, 0}, {0, 0, 0}}");
    // Centred for 3 columns and 2 rows: -(3 - 1) / 2 = -1 and (2 - 1) / 2 = 0.5.
    EXPECT_EQ(editor().tilesParent->transform().localPosition, glm::vec3(-1.0f, 0.5f, 0.0f));
}

// Up to five columns the camera keeps the size it has; from six on its size equals the column
// count.
TEST_F(EditorTest, CameraFollowsTheWidthFromSixColumnsOn) {
    WriteCatalogue({"{{1}}"});
    Open();
    Camera& camera = *Camera::main(engine.scene());
    const struct {
        const char* width;
        float size;
    } cases[] = {{"5", 3.5f}, {"6", 6.0f}, {"9", 9.0f}};
    for (const auto& c : cases) {
        // Put back before each case, so that the size set for one width is not carried into the
        // next.
        camera.orthographicSize = 3.5f;
        SetSize(c.width, "4");
        editor().CreateGrid();
        EXPECT_EQ(camera.orthographicSize, c.size) << "width " << c.width;
    }
}

// Entry 3 is being edited, so the new level becomes entry 4 and the entries behind it move up by
// one. The list, its caption and the active level must all follow, while the file stays as it was
// until a save.
TEST_F(EditorTest, NewLevelGoesRightAfterTheEditedOneAndIsNotSavedYet) {
    WriteCatalogue({"{{1}}", "{{1}}", "{{1}}", "{{2}}", "{{3}}", "{{4}}"});
    Open();
    const std::string before = FileText();
    ASSERT_TRUE(levelList().Choose(3));
    EXPECT_EQ(Types(), std::vector<int>{2});

    SetSize("2", "1");
    editor().NewLevel();
    ASSERT_EQ(catalogue().levels.size(), 7u);
    EXPECT_EQ(editor().activeLevelID, 4);
    // A new level starts with 0 moves, which also tells it apart from the old entry 4, whose 14 is
    // expected at index 5.
    EXPECT_EQ(catalogue().levels[4].move, 0);
    EXPECT_EQ(catalogue().levels[4].levelDesign, "{{0, 0}}");
    EXPECT_EQ(catalogue().levels[5].move, 14);  // the old entry 4, one further on
    EXPECT_EQ(levelList().options.size(), 7u);
    EXPECT_EQ(levelList().captionText(), "Level 4");
    EXPECT_TRUE(editor().unsaved());
    EXPECT_EQ(FileText(), before);
}

TEST_F(EditorTest, BadCharacterStopsReadingWithTheTilesMadeSoFar) {
    // The first level is sound and sets a size of 3 by 2. The second breaks off at the "x", so the
    // size checked afterwards can be seen to come from the first one, and its 4 is never read.
    WriteCatalogue({"{{1, 1, 1}, {1, 1, 1}}", "{{1, 2}, {3, x, 4}}"});
    Open();
    ASSERT_TRUE(levelList().Choose(1));
    // The tile made for the "x" keeps the template's kind; width, height and framing stay.
    EXPECT_EQ(Types(), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(editor().width, 3);
    EXPECT_EQ(editor().height, 2);
    EXPECT_EQ(editor().tilesParent->transform().localPosition, glm::vec3(0.0f));
    EXPECT_TRUE(editor().notice().error);
    EXPECT_NE(editor().notice().text.find("\"x\""), std::string::npos) << editor().notice().text;
}

// The text ends before its first row is closed: two tiles exist, but the width, still 0, gives no
// way to split them into rows. The save is refused as a whole, leaving file, level text and
// clipboard untouched.
TEST_F(EditorTest, TilesWithoutWidthAreNotSaved) {
    WriteCatalogue({"{{1, 1"});
    Open();
    ASSERT_EQ(editor().tiles().size(), 2u);
    ASSERT_EQ(editor().width, 0);
    const std::string before = FileText();
    editor().WriteArray(false);
    EXPECT_TRUE(editor().notice().error);
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(catalogue().levels[0].levelDesign, "{{1, 1");
    EXPECT_TRUE(copied.empty());
}

TEST_F(EditorTest, BadSizeIsRefusedAndLeavesTheGridAndTheLevelsAsTheyWere) {
    WriteCatalogue({"{{1, 1}, {0, 2}}"});
    Open();
    // No number, below 1, above 64, a number with trailing text, and one too large for an integer.
    // The height stays valid at 3, so the notice has to name the width. One editor goes through
    // all of them, so no refusal may leave a trace for the next.
    for (const char* bad : {"", "abc", "0", "-3", "65", "99", "7x", "99999999999999999999"}) {
        SetSize(bad, "3");
        // Tried before CreateGrid because both read the size fields: a refused size must not add a
        // level either.
        editor().NewLevel();
        EXPECT_EQ(catalogue().levels.size(), 1u) << bad;
        EXPECT_EQ(editor().tiles().size(), 4u) << bad;

        editor().CreateGrid();
        EXPECT_EQ(Types(), (std::vector<int>{1, 1, 0, 2})) << bad;
        EXPECT_EQ(editor().width, 2) << bad;
        EXPECT_EQ(editor().height, 2) << bad;
        EXPECT_TRUE(editor().notice().error) << bad;
        EXPECT_NE(editor().notice().text.find("Width"), std::string::npos) << bad;
        EXPECT_FALSE(editor().unsaved()) << bad;
        // Saving after the refusal writes the level as it was, not an empty grid.
        editor().WriteArray(true);
        EXPECT_EQ(catalogue().levels[0].levelDesign, "{{1, 1}, {0, 2}}") << bad;
    }
}

// The notice about a refused size is checked again whenever the fields change. It moves from the
// width to the height when that becomes the bad one, and disappears once both are valid.
TEST_F(EditorTest, ARefusedSizesNoticeFollowsTheFieldsAsTheyAreTyped) {
    WriteCatalogue({"{{1, 1}, {0, 2}}"});
    Open();
    SetSize("65", "3");
    editor().CreateGrid();
    EXPECT_NE(editor().notice().text.find("Width is 65"), std::string::npos);
    SetSize("6", "0");
    editor().SizeInputsChanged();
    EXPECT_NE(editor().notice().text.find("Height is 0"), std::string::npos)
        << editor().notice().text;
    SetSize("6", "3");
    editor().SizeInputsChanged();
    EXPECT_EQ(editor().notice().text, "");
    // Other notices stay while the sizes are typed.
    editor().WriteArray(false);
    const std::string saved = editor().notice().text;
    // An empty notice here would let the comparison at the end pass without showing anything.
    ASSERT_FALSE(saved.empty());
    SetSize("7", "3");
    editor().SizeInputsChanged();
    EXPECT_EQ(editor().notice().text, saved);
}

TEST_F(EditorTest, TheLargestGridTheSizesAllowReadsBackInTheGame) {
    WriteCatalogue({"{{1, 1}, {0, 2}}"});
    Open();
    // The board counts the closed row below the listed ones, so 63 rows is the most it reads.
    SetSize("64", "64");
    editor().CreateGrid();
    EXPECT_TRUE(editor().notice().error);
    EXPECT_NE(editor().notice().text.find("Height"), std::string::npos);
    EXPECT_EQ(editor().height, 2);

    SetSize("64", "63");
    editor().CreateGrid();
    EXPECT_FALSE(editor().notice().error) << editor().notice().text;
    ASSERT_EQ(editor().tiles().size(), 64u * 63u);
    const std::optional<std::string> text = editor().DesignTextOfTiles();
    ASSERT_TRUE(text);
    const ReadArrayResult board = ReadArray(*text);
    ASSERT_TRUE(board) << board.error.message;
    // The 63 rows written, plus the closed row that the reader adds.
    EXPECT_EQ(board.grid->rows(), 64);
}

TEST_F(EditorTest, SizeInputsShowTheLoadedLevelsSize) {
    WriteCatalogue({"{{1, 1, 1}, {0, 2, 0}}", "{{1, 2}, {1, 1}, {1, 1}, {0, 1}}", ""});
    Open();
    EXPECT_EQ(editor().widthInput->text, "3");
    EXPECT_EQ(editor().heightInput->text, "2");
    ASSERT_TRUE(levelList().Choose(1));
    EXPECT_EQ(editor().widthInput->text, "2");
    EXPECT_EQ(editor().heightInput->text, "4");
    // An empty level has no size: the last one stays as a start for a fresh grid.
    ASSERT_TRUE(levelList().Choose(2));
    EXPECT_EQ(editor().widthInput->text, "2");
    EXPECT_EQ(editor().heightInput->text, "4");
}

// Follows one edit all the way: a choice in the list, a stroke over the tiles, the save, and then
// the file read back by the level reader and the board reader that the game uses.
TEST_F(EditorTest, PaintedSaveRoundTripsThroughTheGamesReaders) {
    WriteCatalogue({"{{1, 1, 1}, {1, 2, 0}}", "{{1, 2, 3}}"});
    Open();
    ASSERT_TRUE(editor().typesDropDown->Choose(4));
    EXPECT_EQ(editor().GetTargetTileType(), TileType::BOMB);

    // A press paints the tile under it, and the held pointer paints the tiles it crosses.
    const std::vector<Tile*> tiles = editor().tiles();
    // Runs along the top row from column 0 to column 2, so the middle tile is painted by being
    // crossed and the second row keeps its kinds.
    Stroke(*tiles[0], *tiles[2]);
    EXPECT_EQ(Types(), (std::vector<int>{4, 4, 4, 1, 2, 0}));
    EXPECT_EQ(Labels()[1], "4");
    EXPECT_TRUE(editor().unsaved());

    // Passing false also writes the level file and puts the design text on the clipboard; a
    // successful save clears the unsaved mark.
    editor().WriteArray(false);
    EXPECT_FALSE(editor().notice().error) << editor().notice().text;
    EXPECT_FALSE(editor().unsaved());
    EXPECT_EQ(copied, std::vector<std::string>{"{{4, 4, 4}, {1, 2, 0}}"});

    const Levels::ReadResult read = Levels::ReadLevelList(FileText());
    ASSERT_TRUE(read.ok());
    // Compares the whole list, so a save that disturbed the neighbouring level or any other field
    // would show up here.
    EXPECT_EQ(read.levels, catalogue());
    EXPECT_EQ(read.levels.levels[1].levelDesign, "{{1, 2, 3}}");
    const ReadArrayResult board = ReadArray(read.levels.levels[0].levelDesign);
    ASSERT_TRUE(board);
    // Two listed rows and the closed one below. Cells are addressed by row and then column, so (0,
    // 2) is the last tile of the painted row.
    EXPECT_EQ(board.grid->rows(), 3);
    EXPECT_EQ((*board.grid)(0, 2), 4);
    EXPECT_EQ((*board.grid)(1, 1), 2);
}

TEST_F(EditorTest, FailedWriteKeepsTheEditInMemoryAndSaysSo) {
    WriteCatalogue({"{{1, 1, 2}}"});
    Open();
    // Changed after opening, so the level loads normally and just the write fails, its folder
    // being absent.
    Levels::instance->path = "no-such-folder/level.json";
    editor().targetType = TileType::BOX;
    editor().Paint(*editor().tiles()[0]);
    editor().WriteArray(false);
    EXPECT_TRUE(editor().notice().error);
    EXPECT_NE(editor().notice().text.find("Could not save"), std::string::npos);
    // The painted box, kind 3, is already in the level in memory although the file was not
    // written, so the unsaved mark has to stay.
    EXPECT_EQ(catalogue().levels[0].levelDesign, "{{3, 1, 2}}");
    EXPECT_TRUE(editor().unsaved());
}

TEST_F(EditorTest, ASaveThatWouldPassTheLevelFileLimitIsRefusedAndTheFileKept) {
    // Big boards, as many as fit under the limit, with less than two boards to spare.
    std::string ones = "1", pickers = "2";
    // Starts at 1 because both strings already hold their first cell; each ends with 64.
    for (int c = 1; c < 64; ++c) {
        ones += ", 1";
        pickers += ", 2";
    }
    std::string design = "{{";
    for (int r = 0; r < 62; ++r)
        design += (r ? "}, {" : "") + ones;
    // 62 rows of ones and a last row of pickers make 63, the most a level may list. Each row takes
    // 190 characters, so with the braces and separators one design is 12,222 characters long.
    design += "}, {" + pickers + "}}";
    Levels::LevelList one;
    one.levels.push_back({10, 4, {{11, 5}}, design});
    const std::size_t perLevel = Levels::WriteLevelList(one).size();
    // The size of a list with one level includes the text around the levels, so this many levels
    // cannot pass the limit. The division rounds down, which leaves some room.
    const std::vector<std::string> designs(Levels::kMaxFileBytes / perLevel, design);
    WriteCatalogue(designs);
    const std::string before = ReadTextFile(levelFile(), Levels::kMaxFileBytes).value_or("");
    ASSERT_FALSE(before.empty());
    Open();
    ASSERT_FALSE(editor().notice().error) << editor().notice().text;

    // One copy might still fit into the room left by the rounding; the second takes the list over
    // the limit.
    editor().DuplicateLevel();
    editor().DuplicateLevel();
    editor().WriteArray(false);
    EXPECT_TRUE(editor().notice().error);
    EXPECT_NE(editor().notice().text.find("over the limit of 4194304 bytes (4 MiB)"),
              std::string::npos)
        << editor().notice().text;
    // Measured with the writer that makes the file's text, so the notice has to name the exact
    // size the file would have had.
    const std::size_t wouldBe = Levels::WriteLevelList(catalogue()).size();
    EXPECT_GT(wouldBe, Levels::kMaxFileBytes);
    EXPECT_NE(editor().notice().text.find(std::to_string(wouldBe) + " bytes"), std::string::npos)
        << "names the size";
    EXPECT_EQ(ReadTextFile(levelFile(), Levels::kMaxFileBytes).value_or(""), before)
        << "the old file is kept, and still loads";
    EXPECT_TRUE(editor().unsaved());
}

// The text breaks off in the middle of a level, so loading fails. Adding a level and saving must
// still leave the file alone, or the levels in the damaged text would be replaced by the new one.
TEST_F(EditorTest, AFileThatDidNotLoadIsNeverOverwritten) {
    WriteFileText("{\"levels\": [ {\"move\": 3,");
    Open();
    EXPECT_TRUE(editor().notice().error);
    SetSize("2", "2");
    editor().NewLevel();
    editor().WriteArray(false);
    EXPECT_TRUE(editor().notice().error);
    EXPECT_EQ(FileText(), "{\"levels\": [ {\"move\": 3,");
}

}  // namespace
}  // namespace cl
