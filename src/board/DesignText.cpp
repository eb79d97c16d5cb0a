/*
 * Turns the design text of a level into a CellGrid of small integer codes, one digit to a cell.
 * ReadArray goes over the text twice: the first pass counts braces and commas to size the grid and
 * enforce the limits, the second writes the digits into it. Bad text comes back as an error with
 * the position of the character at fault, worded by Describe and packed by Error, so a caller gets
 * either a grid or a reason. GetArrayLength applies the same counting rule on its own, without
 * limits.
 */
#include "board/DesignText.hpp"

#include <cassert>
#include <cstdio>

namespace cl {
namespace {

// How a byte of the text reads in a message.
std::string Describe(char c) {
    switch (c) {
        case '\n':
            return "a line break";
        case '\r':
            return "a carriage return";
        case '\t':
            return "a tab";
        default:
            break;
    }
    // Plain char may be signed; without the cast a byte such as 0xC3 would turn negative and print
    // as eight hex digits instead of two.
    const auto byte = static_cast<unsigned char>(c);
    // The blank, 0x20, is left out of the quoted range and reads as "byte 0x20".
    if (byte > 0x20 && byte < 0x7f) return std::string("'") + c + "'";
    char hex[16];
    std::snprintf(hex, sizeof hex, "byte 0x%02X", byte);
    return hex;
}

DesignTextError Error(std::size_t position, std::string message) {
    return DesignTextError{position, std::move(message)};
}

}  // namespace

// Cells start as 0, the code that a short row and the extra last row keep. Both factors are
// widened before the product, so it is not computed in int.
CellGrid::CellGrid(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      codes_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0) {
    assert(rows >= 0 && columns >= 0);
}

// Cells lie row after row: with 3 columns, cell (2, 1) is element 2 * 3 + 1 = 7. The range is
// checked by assert alone, so callers must stay inside it.
std::int32_t& CellGrid::operator()(int row, int column) {
    assert(row >= 0 && row < rows_ && column >= 0 && column < columns_);
    return codes_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                  static_cast<std::size_t>(column)];
}

std::int32_t CellGrid::operator()(int row, int column) const {
    // Borrows the writable overload to keep the index formula in one place; the cell is only read.
    return const_cast<CellGrid&>(*this)(row, column);
}

// Returns (columns, rows). Columns are the commas before the first "}" plus one; rows are all "{"
// including the outer one. "{{1,2},{0,1}}" gives (2, 3), and an empty text gives (1, 0).
glm::vec2 GetArrayLength(std::string_view levelData) {
    const std::string_view firstRow = levelData.substr(0, levelData.find('}'));
    std::size_t commas = 0;
    for (char c : firstRow)
        commas += c == ',';
    std::size_t braces = 0;
    for (char c : levelData)
        braces += c == '{';
    return {static_cast<float>(commas + 1), static_cast<float>(braces)};
}

ReadArrayResult ReadArray(std::string_view levelData) {
    if (levelData.empty()) return {std::nullopt, Error(0, "the design text is empty")};

    // The size is counted here as well as in GetArrayLength, in integers, so the limits are
    // checked before anything is allocated and name the character that breaks them.
    int columns = 1;
    int rows = 0;
    const std::size_t firstClose = levelData.find('}');
    for (std::size_t i = 0; i < levelData.size(); ++i) {
        const char c = levelData[i];
        // Commas after the first "}" are not counted, so the first row alone sets the width.
        if (c == ',' && i < firstClose && ++columns > kMaxGridColumns) {
            return {std::nullopt, Error(i, "the first row has more than " +
                                               std::to_string(kMaxGridColumns) + " codes")};
        }
        // The outer "{" is counted too, so the grid has one row more than the text spells out.
        // That is why the message names the limit less one.
        if (c == '{' && ++rows > kMaxGridRows) {
            return {std::nullopt, Error(i, "the board has more than " +
                                               std::to_string(kMaxGridRows - 1) + " rows")};
        }
    }

    if (rows == 0)
        return {std::nullopt, Error(0, "expected \"{{\" to open the board, found no \"{\"")};

    CellGrid grid(rows, columns);
    int row = 0;
    int column = 0;
    bool insideRow = false;
    // The first character is the outer "{" and is skipped whatever it is.
    for (std::size_t i = 1; i < levelData.size(); ++i) {
        const char c = levelData[i];
        // Commas only separate: the column moves on with each digit, not with each comma.
        if (c == ' ' || c == ',') continue;
        if (c == '{') {
            ++row;
            insideRow = true;
            continue;
        }
        if (c == '}') {
            // A row that ends early leaves its remaining cells at 0.
            column = 0;
            insideRow = false;
            continue;
        }
        if (c < '0' || c > '9') {
            return {std::nullopt, Error(i, "expected a digit, a blank, a comma or a brace, found " +
                                               Describe(c))};
        }
        // Until an inner "{" is met row is 0, and the write below would index row -1.
        if (row == 0) {
            return {std::nullopt,
                    Error(i, "expected \"{\" to open the first row before code " + Describe(c))};
        }
        if (column >= columns) {
            std::string message = "code " + Describe(c) + " would stand in column " +
                                  std::to_string(column) + ", past the " + std::to_string(columns) +
                                  " column(s) of the first row";
            if (!insideRow) message += "; it stands outside any row, after a \"}\"";
            return {std::nullopt, Error(i, std::move(message))};
        }
        // row counts opened rows, so the first one is 1 and lands at index 0. It cannot pass the
        // grid, because the first pass counted the same braces.
        grid(row - 1, column) = c - '0';
        ++column;
    }
    return {std::move(grid), {}};
}

}  // namespace cl
