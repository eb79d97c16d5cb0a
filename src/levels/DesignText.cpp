// SPDX-License-Identifier: MIT
#include "levels/DesignText.hpp"

#include <cassert>
#include <cstdio>

namespace cl {
namespace {

// How a byte of the text reads in a message.
std::string Describe(char c) {
    // Whitespace controls get words because printing them raw would break up the message.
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
    // Where char is signed, a byte such as 0xC3 would be negative and print as FFFFFFC3 without
    // this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte < 0x7f) return std::string("'") + c + "'";
    char hex[16];
    std::snprintf(hex, sizeof hex, "byte 0x%02X", byte);
    return hex;
}

DesignTextError Error(std::size_t position, std::string message) {
    return DesignTextError{position, std::move(message)};
}

}  // namespace

// Cells start at 0, so a row with fewer codes than the first one keeps zeros at its end.
CellGrid::CellGrid(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      codes_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0) {
    assert(rows >= 0 && columns >= 0);
}

// Row after row in one array: with 9 columns, cell (2, 3) is at 2 * 9 + 3 = 21. The bounds are
// checked by assert alone, which NDEBUG builds drop.
std::int32_t& CellGrid::operator()(int row, int column) {
    assert(row >= 0 && row < rows_ && column >= 0 && column < columns_);
    return codes_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                  static_cast<std::size_t>(column)];
}

std::int32_t CellGrid::operator()(int row, int column) const {
    return const_cast<CellGrid&>(*this)(row, column);
}

// Returns columns as x and rows as y. The outer brace counts too, so "{{1,2,3},{4,5,6}}" gives 3
// columns from two commas and 3 rows from three opening braces.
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

// Counts as GetArrayLength does, and writes shape on success alone.
std::optional<DesignTextError> MeasureDesignText(std::string_view levelData,
                                                 DesignTextShape& shape) {
    if (levelData.empty()) return Error(0, "the design text is empty");
    // Counted in integers, and the limits checked before anything is allocated, naming the
    // character that breaks them.
    int columns = 1;
    int rows = 0;
    // Without a closing brace this is npos, larger than any index, so every comma counts towards
    // the first row.
    const std::size_t firstClose = levelData.find('}');
    for (std::size_t i = 0; i < levelData.size(); ++i) {
        const char c = levelData[i];
        if (c == ',' && i < firstClose && ++columns > kMaxGridColumns)
            return Error(
                i, "the first row has more than " + std::to_string(kMaxGridColumns) + " codes");
        // The count includes the outer brace, hence the message's limit of one row less.
        if (c == '{' && ++rows > kMaxGridRows)
            return Error(i,
                         "the board has more than " + std::to_string(kMaxGridRows - 1) + " rows");
    }
    if (rows == 0) return Error(0, "expected \"{{\" to open the board, found no \"{\"");
    shape = DesignTextShape{rows, columns};
    return std::nullopt;
}

// Commas are skipped like blanks; each digit is a whole code and moves the column on, so "12"
// reads as codes 1 and 2. Callbacks made before an error are not taken back, so the caller must
// discard what they built.
std::optional<DesignTextError> WalkDesignText(std::string_view levelData,
                                              const DesignTextShape& shape,
                                              const DesignTextReader& reader) {
    int row = 0;
    int column = 0;
    bool insideRow = false;
    // Starts past the outer brace, so the first brace met opens row 0.
    for (std::size_t i = 1; i < levelData.size(); ++i) {
        const char c = levelData[i];
        if (c == ' ' || c == ',') continue;
        if (c == '{') {
            ++row;
            insideRow = true;
            if (reader.rowOpened) reader.rowOpened(row - 1);
            continue;
        }
        if (c == '}') {
            // The outer closing brace lands here too and reports a row of 0 codes.
            if (reader.rowClosed) reader.rowClosed(column);
            column = 0;
            insideRow = false;
            continue;
        }
        if (c < '0' || c > '9')
            return Error(i, "expected a digit, a blank, a comma or a brace, found " + Describe(c));
        // Before the first row opens, the row index passed on would be -1.
        if (row == 0)
            return Error(i, "expected \"{\" to open the first row before code " + Describe(c));
        if (column >= shape.columns) {
            std::string message = "code " + Describe(c) + " would stand in column " +
                                  std::to_string(column) + ", past the " +
                                  std::to_string(shape.columns) + " column(s) of the first row";
            if (!insideRow) message += "; it stands outside any row, after a \"}\"";
            return Error(i, std::move(message));
        }
        if (reader.codeRead) reader.codeRead(row - 1, column, c - '0');
        ++column;
    }
    return std::nullopt;
}

// Measuring first bounds the grid's size before it is allocated, and the walk then fills it; a
// grid half filled when an error comes up is dropped.
ReadArrayResult ReadArray(std::string_view levelData) {
    DesignTextShape shape;
    if (std::optional<DesignTextError> error = MeasureDesignText(levelData, shape))
        return {std::nullopt, std::move(*error)};
    // The measured rows include the outer brace, so "{{1,2},{3,4}}" makes a grid of 3 rows whose
    // last stays all 0.
    CellGrid grid(shape.rows, shape.columns);
    DesignTextReader reader;
    reader.codeRead = [&grid](int row, int column, int code) { grid(row, column) = code; };
    if (std::optional<DesignTextError> error = WalkDesignText(levelData, shape, reader))
        return {std::nullopt, std::move(*error)};
    return {std::move(grid), {}};
}

}  // namespace cl
