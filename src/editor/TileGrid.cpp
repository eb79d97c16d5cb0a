// SPDX-License-Identifier: MIT
#include "editor/TileGrid.hpp"

#include <algorithm>
#include <utility>

namespace cl {

// Holds a rectangle of cell codes in one row-major vector and does the rectangle work of the tile
// tools. Copy, Fill and the two mirrors first cut their rectangle with Clip, so their loops can
// index cells without further checks, while Paste tests each target cell instead. DesignText and
// FromDesignText turn a grid into text and back. Spanning takes its corners in either order and
// counts both ends: columns 5 and 2 give column 2, width 4.
TileRect TileRect::Spanning(int columnA, int rowA, int columnB, int rowB) {
    const int left = std::min(columnA, columnB);
    const int top = std::min(rowA, rowB);
    return {left, top, std::max(columnA, columnB) - left + 1, std::max(rowA, rowB) - top + 1};
}

// Members are initialised in the order they are declared, so width_ and height_ are already raised
// to 0 or more when their product sizes cells_; keep cells_ declared last.
TileGrid::TileGrid(int width, int height, CellCode kind)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      cells_(static_cast<std::size_t>(width_ * height_), kind) {}

TileGrid::TileGrid(int width, int height, std::vector<CellCode> cells)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), cells_(std::move(cells)) {
    // A short list is padded with CLEAR and a long one cut, so cells_ holds width_ * height_ codes
    // whatever was passed.
    cells_.resize(static_cast<std::size_t>(width_ * height_), CellCode::CLEAR);
}

// Both edges are clamped, not the size: in a grid 5 wide, column -2 with width 4 has edges 0 and
// 2, so 2 columns remain.
TileRect TileGrid::Clip(const TileRect& rect) const {
    const int left = std::clamp(rect.column, 0, width_);
    const int top = std::clamp(rect.row, 0, height_);
    const int right = std::clamp(rect.column + std::max(rect.width, 0), 0, width_);
    const int bottom = std::clamp(rect.row + std::max(rect.height, 0), 0, height_);
    if (right <= left || bottom <= top) return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
}

TileGrid TileGrid::Copy(const TileRect& rect) const {
    const TileRect inside = Clip(rect);
    TileGrid piece(inside.width, inside.height);
    for (int r = 0; r < inside.height; ++r)
        for (int c = 0; c < inside.width; ++c)
            piece.cell(c, r) = at(inside.column + c, inside.row + r);
    return piece;
}

// The target may be negative: pasting at column -1 drops the piece's first column.
void TileGrid::Paste(const TileGrid& piece, int c, int r) {
    for (int pr = 0; pr < piece.height(); ++pr)
        for (int pc = 0; pc < piece.width(); ++pc) {
            const int tc = c + pc;
            const int tr = r + pr;
            if (tc >= 0 && tc < width_ && tr >= 0 && tr < height_) cell(tc, tr) = piece.at(pc, pr);
        }
}

void TileGrid::Fill(const TileRect& rect, CellCode kind) {
    const TileRect inside = Clip(rect);
    for (int r = inside.row; r < inside.row + inside.height; ++r)
        for (int c = inside.column; c < inside.column + inside.width; ++c)
            cell(c, r) = kind;
}

void TileGrid::MirrorLeftRight(const TileRect& rect) {
    const TileRect inside = Clip(rect);
    // Half the width is enough, as each swap settles two tiles; with width 5 the pairs are 0 and
    // 4, 1 and 3, and column 2 stays.
    for (int r = inside.row; r < inside.row + inside.height; ++r)
        for (int i = 0; i < inside.width / 2; ++i)
            std::swap(cell(inside.column + i, r), cell(inside.column + inside.width - 1 - i, r));
}

void TileGrid::MirrorTopBottom(const TileRect& rect) {
    const TileRect inside = Clip(rect);
    for (int i = 0; i < inside.height / 2; ++i)
        for (int c = inside.column; c < inside.column + inside.width; ++c)
            std::swap(cell(c, inside.row + i), cell(c, inside.row + inside.height - 1 - i));
}

std::string TileGrid::DesignText() const {
    std::string text = "{";
    for (int r = 0; r < height_; ++r) {
        text += r == 0 ? "{" : ", {";
        for (int c = 0; c < width_; ++c) {
            if (c > 0) text += ", ";
            text += std::to_string(static_cast<int>(at(c, r)));
        }
        text += "}";
    }
    return text + "}";
}

std::optional<TileGrid> TileGrid::FromDesignText(std::string_view text, std::string* why) {
    const auto fail = [&](const DesignTextError& error) -> std::optional<TileGrid> {
        if (why)
            *why = "not a design text (at character " + std::to_string(error.position + 1) + ": " +
                   error.message + ")";
        return std::nullopt;
    };
    DesignTextShape shape;
    if (const std::optional<DesignTextError> error = MeasureDesignText(text, shape))
        return fail(*error);
    // The measure counts the outer "{" as the closed row the board adds below the listed ones.
    TileGrid grid(shape.columns, shape.rows - 1);
    DesignTextReader reader;
    int codes = 0;
    reader.codeRead = [&](int row, int column, int code) {
        ++codes;
        // cell() does not check its indices, so the test must come first. A cell that gets no code
        // keeps the CLEAR the grid was built with.
        if (row < grid.height_ && column < grid.width_)
            grid.cell(column, row) = static_cast<CellCode>(code);
    };
    if (const std::optional<DesignTextError> error = WalkDesignText(text, shape, reader))
        return fail(*error);
    // Text that reads without an error but yields no cell is refused too, so a returned grid has
    // at least one row and one column.
    if (codes == 0 || grid.width_ == 0 || grid.height_ == 0) {
        if (why) *why = "the design text lists no tiles";
        return std::nullopt;
    }
    return grid;
}

}  // namespace cl
