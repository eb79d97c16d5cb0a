// SPDX-License-Identifier: MIT
// TileGrid: the tile kinds of a rectangle of the editor's grid, row by row from the top, and what
// the tile tools do with them: copy a rectangle out, paste one in, fill, mirror left-right and
// top-bottom, and the design text of a piece (to and from the clipboard).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/DesignText.hpp"

namespace cl {

// A rectangle of tiles: its top-left tile and its size, in tiles.
struct TileRect {
    int column = 0;
    int row = 0;
    int width = 0;
    int height = 0;
    // The rectangle with the two tiles as opposite corners.
    static TileRect Spanning(int columnA, int rowA, int columnB, int rowB);
    bool Contains(int c, int r) const {
        return c >= column && c < column + width && r >= row && r < row + height;
    }
    friend bool operator==(const TileRect&, const TileRect&) = default;
};

class TileGrid {
  public:
    TileGrid() = default;
    // A grid of width x height tiles of one kind.
    TileGrid(int width, int height, CellCode kind = CellCode::CLEAR);
    TileGrid(int width, int height, std::vector<CellCode> cells);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<CellCode>& cells() const { return cells_; }
    CellCode at(int c, int r) const { return cells_[static_cast<std::size_t>(r * width_ + c)]; }
    TileRect whole() const { return {0, 0, width_, height_}; }

    // The part of rect that lies inside the grid (empty when none does).
    TileRect Clip(const TileRect& rect) const;
    // The tiles of rect (clipped to the grid) as a grid of their own.
    TileGrid Copy(const TileRect& rect) const;
    // Lays piece over the grid with its top-left tile at (c, r); what falls outside is dropped.
    void Paste(const TileGrid& piece, int c, int r);
    void Fill(const TileRect& rect, CellCode kind);
    void MirrorLeftRight(const TileRect& rect);
    void MirrorTopBottom(const TileRect& rect);

    // As the level file writes a board: "{{1, 1}, {0, 2}}".
    std::string DesignText() const;
    // The listed rows of a design text (not the closed row the board adds below them); none, with
    // *why, when the text is not one.
    static std::optional<TileGrid> FromDesignText(std::string_view text, std::string* why);

    friend bool operator==(const TileGrid&, const TileGrid&) = default;

  private:
    CellCode& cell(int c, int r) { return cells_[static_cast<std::size_t>(r * width_ + c)]; }

    int width_ = 0;
    int height_ = 0;
    std::vector<CellCode> cells_;  // row after row from the top
};

}  // namespace cl
