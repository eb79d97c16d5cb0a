// SPDX-License-Identifier: MIT
// The level design text: a board written as rows of one-digit cell codes, such as
// {{1, 1}, {0, 2}}, and its reading into a grid of codes. The board builder and the level editor
// read it with GetArrayLength and ReadArray; the level tools use ReadArray's errors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cl {

// Cell codes of the design text (the editor's tiles use the same numbers); 5 to 9 read like 1.
enum class CellCode : std::int32_t { CLEAR = 0, OBJECT = 1, PICKER = 2, BOX = 3, BOMB = 4 };

// A grid of cell codes, indexed [row, column]: row 0 is the top, column 0 the left.
class CellGrid {
  public:
    CellGrid() = default;
    // A grid of rows × columns codes, all 0.
    CellGrid(int rows, int columns);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // The code at (row, column); both must lie inside the grid.
    std::int32_t& operator()(int row, int column);
    std::int32_t operator()(int row, int column) const;

    friend bool operator==(const CellGrid&, const CellGrid&) = default;

  private:
    int rows_ = 0;
    int columns_ = 0;
    std::vector<std::int32_t> codes_;  // row after row
};

// Largest grid a design text may describe, counting the closed row below the listed ones. Keeps a
// stray or hostile text from making a board of millions of cells.
inline constexpr int kMaxGridRows = 64;
inline constexpr int kMaxGridColumns = 64;

// Why a design text cannot be read.
struct DesignTextError {
    std::size_t position = 0;  // byte index from 0 of the character at fault
    std::string message;       // what was found and what was expected there
};

// ReadArray's answer: the grid, or the first error in reading order.
struct ReadArrayResult {
    std::optional<CellGrid> grid;
    DesignTextError error;  // meaningful only when grid is empty

    explicit operator bool() const { return grid.has_value(); }
};

// The design text's grammar, for every reader of it (the board's ReadArray, the level editor).
// Measuring: the grid has one column more than the commas before the first "}" and a row for
// every "{" (so the outer one adds the closed row below the listed ones); it must fit
// kMaxGridRows × kMaxGridColumns and hold at least one "{". Walking: the first character (the
// outer "{") is skipped whatever it is; blanks and commas separate; "{" opens the next listed
// row, "}" ends it and sends the column back to 0 (only "}" does); every other character must be
// a digit, the code of the next column, inside the measured columns and after the first listed
// row opened.
struct DesignTextShape {
    int rows = 0;
    int columns = 0;
};
struct DesignTextReader {
    std::function<void(int row)> rowOpened;                       // listed rows from 0
    std::function<void(int row, int column, int code)> codeRead;  // in reading order
    std::function<void(int column)> rowClosed;  // at every "}": the column reached
};
// The shape of the text, or the first reason it has none (empty, too large, no "{").
std::optional<DesignTextError> MeasureDesignText(std::string_view levelData,
                                                 DesignTextShape& shape);
// Walks a measured text, telling `reader` what it finds, and stops at the first character that
// breaks the grammar. Callbacks left empty are skipped.
std::optional<DesignTextError> WalkDesignText(std::string_view levelData,
                                              const DesignTextShape& shape,
                                              const DesignTextReader& reader);

// The grid size a design text describes: x the columns (commas before the first "}", plus 1) and
// y the rows (every "{", the outer one included, so one more than the listed rows). Counts only;
// it accepts any text.
glm::vec2 GetArrayLength(std::string_view levelData);

// Reads a design text into a new grid of GetArrayLength's size. The row below the listed rows, and
// any cells a short row leaves out, stay 0 (closed). Fails on an empty text, on a character other
// than a digit, blank, comma or brace after the first, on a code before the second "{", on a code
// past the first row's column count, on a text with no "{" at all, and on a grid larger than
// kMaxGridRows × kMaxGridColumns.
ReadArrayResult ReadArray(std::string_view levelData);

}  // namespace cl
