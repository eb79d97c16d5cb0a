// SPDX-License-Identifier: MIT
// The tile tools: a rectangle selected by a drag, copy, cut, paste (also of a design text from
// the clipboard), fill and the two mirrors, each one undo step; and the grid arithmetic under them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/EditorTest.hpp"
#include "editor/TileGrid.hpp"

namespace cl {
namespace {

TileGrid Grid(const char* text) {
    std::string why;
    std::optional<TileGrid> grid = TileGrid::FromDesignText(text, &why);
    EXPECT_TRUE(grid) << text << ": " << why;
    return grid.value_or(TileGrid());
}

struct GridCase {
    const char* what;
    const char* before;
    void (*apply)(TileGrid&);
    const char* after;
};

TEST(TileGridTest, EachToolChangesOnlyItsRectangleAndStopsAtTheGridsEdge) {
    const GridCase cases[] = {
        {"fill a middle square", "{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}",
         [](TileGrid& g) {
             g.Fill({1, 1, 2, 2}, CellCode::BOX);
         },
         "{{0, 0, 0}, {0, 3, 3}, {0, 3, 3}}"},
        {"fill past the edge is clipped", "{{0, 0}, {0, 0}}",
         [](TileGrid& g) {
             g.Fill({1, -1, 5, 2}, CellCode::PICKER);
         },
         "{{0, 2}, {0, 0}}"},
        {"mirror left-right, odd width", "{{1, 2, 3}, {4, 0, 1}}",
         [](TileGrid& g) { g.MirrorLeftRight(g.whole()); }, "{{3, 2, 1}, {1, 0, 4}}"},
        {"mirror left-right of one row only", "{{1, 2, 3}, {4, 0, 1}}",
         [](TileGrid& g) {
             g.MirrorLeftRight({0, 1, 2, 1});
         },
         "{{1, 2, 3}, {0, 4, 1}}"},
        {"mirror top-bottom", "{{1, 1}, {2, 0}, {3, 4}}",
         [](TileGrid& g) { g.MirrorTopBottom(g.whole()); }, "{{3, 4}, {2, 0}, {1, 1}}"},
        {"paste over the corner drops what falls outside", "{{0, 0, 0}, {0, 0, 0}}",
         [](TileGrid& g) { g.Paste(Grid("{{1, 2}, {3, 4}}"), 2, 1); }, "{{0, 0, 0}, {0, 0, 1}}"},
        {"paste at a negative place", "{{0, 0}, {0, 0}}",
         [](TileGrid& g) { g.Paste(Grid("{{1, 2}, {3, 4}}"), -1, -1); }, "{{4, 0}, {0, 0}}"},
        {"copy then paste elsewhere", "{{1, 2, 0, 0}}",
         [](TileGrid& g) {
             g.Paste(g.Copy({0, 0, 2, 1}), 2, 0);
         },
         "{{1, 2, 1, 2}}"},
    };
    for (const GridCase& c : cases) {
        TileGrid grid = Grid(c.before);
        c.apply(grid);
        EXPECT_EQ(grid.DesignText(), c.after) << c.what;
    }
    EXPECT_EQ(TileRect::Spanning(3, 0, 1, 2), (TileRect{1, 0, 3, 3}));
    EXPECT_EQ(Grid("{{1, 2}, {3, 4}}").Copy({1, 0, 9, 9}).DesignText(), "{{2}, {4}}");
}

TEST(TileGridTest, ReadsTheListedRowsOfADesignTextAndRefusesOtherText) {
    const TileGrid grid = Grid("{{1, 1, 2}, {0, 3, 4}}");
    EXPECT_EQ(grid.width(), 3);
    EXPECT_EQ(grid.height(), 2);
    EXPECT_EQ(grid.at(2, 1), CellCode::BOMB);
    EXPECT_EQ(grid.DesignText(), "{{1, 1, 2}, {0, 3, 4}}");
    for (const char* text : {"", "hello", "{{1, x}}", "{}", "{{}}"}) {
        std::string why;
        EXPECT_FALSE(TileGrid::FromDesignText(text, &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

class TileToolsTest : public EditorTest {
  protected:
    void OpenGrid(const std::string& design) {
        WriteCatalogue({design});
        Open();
    }
    std::string Tiles() { return editor().GridOfTiles().DesignText(); }
    Tile& At(int column, int row) {
        return *editor().tiles()[static_cast<std::size_t>(row * editor().width + column)];
    }
};

TEST_F(TileToolsTest, ADragSelectsARectangleThatTheToolsWorkOnEachOneUndoStep) {
    OpenGrid("{{1, 1, 1, 1}, {1, 3, 1, 1}, {1, 1, 1, 1}, {0, 2, 0, 0}}");
    editor().tool = TileManager::Tool::Select;
    // Dragged from the lower right to the upper left: the same rectangle.
    Stroke(At(1, 1), At(0, 0));
    ASSERT_TRUE(editor().selection());
    EXPECT_EQ(*editor().selection(), (TileRect{0, 0, 2, 2}));
    EXPECT_TRUE(At(1, 1).selected);
    EXPECT_FALSE(At(2, 1).selected);
    const std::string start = Tiles();
    EXPECT_EQ(start,
              "{{1, 1, 1, 1}, {1, 3, 1, 1}, {1, 1, 1, 1}, {0, 2, 0, 0}}");  // nothing painted

    ASSERT_TRUE(editor().CopySelection());
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied.back(), "{{1, 1}, {1, 3}}");  // the piece's design text, on the clipboard
    editor().Select(TileRect{3, 2, 1, 1});
    ASSERT_TRUE(editor().PasteCopied());
    Frames(1);
    // What fell past the right edge is dropped.
    EXPECT_EQ(Tiles(), "{{1, 1, 1, 1}, {1, 3, 1, 1}, {1, 1, 1, 1}, {0, 2, 0, 1}}");
    EXPECT_NE(editor().notice().text.find("left out"), std::string::npos);

    editor().Select(TileRect{0, 0, 2, 2});
    ASSERT_TRUE(editor().CutSelection());
    Frames(1);
    EXPECT_EQ(Tiles(), "{{0, 0, 1, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {0, 2, 0, 1}}");

    editor().targetType = TileType::BOMB;
    editor().Select(TileRect{0, 2, 4, 1});
    editor().FillSelection();
    Frames(1);
    EXPECT_EQ(Tiles(), "{{0, 0, 1, 1}, {0, 0, 1, 1}, {4, 4, 4, 4}, {0, 2, 0, 1}}");

    editor().Select(std::nullopt);  // the whole grid
    editor().MirrorSelection(true);
    Frames(1);
    EXPECT_EQ(Tiles(), "{{1, 1, 0, 0}, {1, 1, 0, 0}, {4, 4, 4, 4}, {1, 0, 2, 0}}");
    editor().MirrorSelection(false);
    Frames(1);
    const std::string mirrored = Tiles();
    EXPECT_EQ(mirrored, "{{1, 0, 2, 0}, {4, 4, 4, 4}, {1, 1, 0, 0}, {1, 1, 0, 0}}");

    // Five tools, five steps back to the start; redo brings them all again.
    for (const char* step : {"mirror top-bottom", "mirror left-right", "fill", "cut", "paste"}) {
        ASSERT_TRUE(editor().Undo()) << step;
    }
    EXPECT_EQ(Tiles(), start);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(editor().Redo());
    EXPECT_EQ(Tiles(), mirrored);
    // The tiles are written as the level's design text like painted ones.
    editor().WriteArray(false);
    EXPECT_EQ(catalogue().levels[0].levelDesign, mirrored);
}

TEST_F(TileToolsTest, PastesADesignTextFromTheClipboardAndRefusesOtherText) {
    OpenGrid("{{1, 1, 1}, {1, 1, 1}, {0, 2, 0}}");
    std::optional<std::string> held = "{{3, 4}}";
    editor().clipboardText = [&] { return held; };
    editor().Select(TileRect{1, 1, 1, 1});
    ASSERT_TRUE(editor().PasteClipboard());
    Frames(1);
    EXPECT_EQ(Tiles(), "{{1, 1, 1}, {1, 3, 4}, {0, 2, 0}}");
    EXPECT_EQ(*editor().selection(), (TileRect{1, 1, 2, 1}));  // the pasted piece is selected

    held = "Dear designer";
    EXPECT_FALSE(editor().PasteClipboard());
    EXPECT_TRUE(editor().notice().error);
    EXPECT_NE(editor().notice().text.find("not a design text"), std::string::npos)
        << editor().notice().text;
    held.reset();
    EXPECT_FALSE(editor().PasteClipboard());
    EXPECT_EQ(Tiles(), "{{1, 1, 1}, {1, 3, 4}, {0, 2, 0}}");

    // Nothing copied yet in a fresh editor: Paste says so; a level switch drops the selection.
    EXPECT_TRUE(editor().PasteCopied());  // the clipboard's piece was kept as the copy
    editor().CreateGrid();
    EXPECT_FALSE(editor().selection());
}

}  // namespace
}  // namespace cl
