// SPDX-License-Identifier: MIT
// PixelImage: a picture in memory as 8-bit RGBA rows, top row first (the order image files use),
// for frame read-backs, screenshots and pixel checks.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cl {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at x from the left and y from the bottom (the renderer's screen convention).
    // Out-of-range coordinates are clamped to the edge.
    std::array<std::uint8_t, 4> PixelFromBottom(int x, int y) const {
        if (empty()) return {0, 0, 0, 0};
        x = x < 0 ? 0 : (x >= width ? width - 1 : x);
        y = y < 0 ? 0 : (y >= height ? height - 1 : y);
        const std::size_t at =
            (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
             static_cast<std::size_t>(x)) *
            4;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }
    // Turns rows read bottom row first (as GL reads them back) into top row first.
    void FlipRows() {
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(
                rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    }
};

}  // namespace cl
